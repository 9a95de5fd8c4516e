#include "TPRINCIPALE.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>

#include "CachingHttpGetter.h"
#include "Connections.h"
#include "CurlHttpGetter.h"
#include "LauncherUpdate.h"
#include "LoginValues.h"
#include "MessageBox.h"
#include "MessageLog.h"
#include "ScriptGate.h"
#include "SqlAlarmLimitSource.h"
#include "SqlElevationTable.h"
#include "TBROADCAST_F.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

// BASE.BOX_ALARM read over whatever connection cn1 holds when the limits load.
class Cn1AlarmLimits : public AlarmLimitSource {
public:
    explicit Cn1AlarmLimits(Database& db) : db_(db) {}
    QVector<AlarmLimits> rowsFor(const QString& registration) override {
        return SqlAlarmLimitSource(db_.connection()).rowsFor(registration);
    }

private:
    Database& db_;
};

// A small round lamp for the Connect and Disconnect buttons.
QIcon lamp(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    QRadialGradient g(QPointF(5, 5), 8);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(pixmap);
}

QGroupBox* framed(const QString& title, QWidget* content, int margin = 4) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margin, margin + 2, margin, margin);
    layout->addWidget(content);
    return box;
}

QPushButton* button(const char* objectName, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setMinimumHeight(33);
    b->setAutoDefault(false);
    return b;
}

const QString kNoValue = QStringLiteral(" ------");

}  // namespace

TPRINCIPALE::TPRINCIPALE(const Settings& settings, const LoginValues& login, const QLocale& locale,
                         QWidget* parent)
    : QMainWindow(parent),
      cn1(QStringLiteral("cn1")),
      cn_tarvik1(QStringLiteral("cn_tarvik1")),
      q_read_aero(cn1, {QStringLiteral("SELECT MARCHE"), QStringLiteral("FROM ANA.ANAAERO"),
                        QStringLiteral("WHERE SIM_SN = 'N' AND GLIDERSN = 'N'"),
                        QStringLiteral("ORDER BY MARCHE;")}),
      settings_(settings),
      login_(login),
      locale_(locale) {
    setObjectName(QStringLiteral("PRINCIPALE"));
    buildLayout();
    FormCreate();
}

TPRINCIPALE::~TPRINCIPALE() {
    qApp->removeEventFilter(this);
    // The view and the decoder refer to the widgets; let them go first.
    decoder_.reset();
    view_.reset();
}

void TPRINCIPALE::attachWindows(const WorkingWindows& windows) {
    windows_ = windows;
}

void TPRINCIPALE::buildLayout() {
    setWindowTitle(QStringLiteral("Farlinked Base Unit - Kelvane Srl Italy"));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Cockpit pages.
    wb1 = new QWebEngineView;
    wb2 = new QWebEngineView;
    wb3 = new QWebEngineView;
    for (QWebEngineView* wb : {wb1, wb2, wb3}) wb->setContextMenuPolicy(Qt::NoContextMenu);
    wb1->setObjectName(QStringLiteral("wb1"));
    // The map page is a local file; the tiles an installation configures for it come
    // from a tile server. The other pages load nothing from outside their folder.
    wb1->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    wb2->setObjectName(QStringLiteral("wb2"));
    wb3->setObjectName(QStringLiteral("wb3"));
    rGroupBox2 = framed(QStringLiteral("Virtual Cockpit"), wb2);
    rGroupBox3 = framed(QString(), wb3);
    s = framed(QStringLiteral("Map"), wb1);

    // Aircraft picker and the five buttons.
    rGroupBox1 = new QGroupBox(QStringLiteral("Connection Parameters"));
    Label1 = new QLabel(QStringLiteral("Pick Aircraft"), rGroupBox1);
    etopic = new QComboBox(rGroupBox1);
    etopic->setObjectName(QStringLiteral("etopic"));
    etopic->setEditable(true);
    etopic->setInsertPolicy(QComboBox::NoInsert);
    etopic->setMinimumHeight(26);
    bt_connect = button("bt_connect", QStringLiteral("Connect"), rGroupBox1);
    bt_connect->setIcon(lamp(QColor(0, 160, 0)));
    bt_disconnect = button("bt_disconnect", QStringLiteral("Disconnect"), rGroupBox1);
    bt_disconnect->setIcon(lamp(QColor(210, 0, 0)));
    bt_replay = button("bt_replay", QStringLiteral("Replay"), rGroupBox1);
    bt_chart = button("bt_chart", QStringLiteral("Chart"), rGroupBox1);
    bt_vcr = button("bt_vcr", QStringLiteral("Show/Hide Replay Ctrl"), rGroupBox1);
    auto* picker = new QGridLayout(rGroupBox1);
    picker->setContentsMargins(10, 12, 10, 10);
    picker->setHorizontalSpacing(6);
    picker->setVerticalSpacing(6);
    picker->addWidget(Label1, 0, 0);
    picker->addWidget(etopic, 1, 0);
    picker->addWidget(bt_connect, 2, 0);
    picker->addWidget(bt_disconnect, 2, 1);
    picker->addWidget(bt_replay, 3, 0);
    picker->addWidget(bt_vcr, 3, 1);
    picker->addWidget(bt_chart, 4, 0);
    picker->setColumnStretch(0, 1);
    picker->setColumnStretch(1, 1);

    // Log, outgoing text and Send.
    r = new MessageLog;
    r->setObjectName(QStringLiteral("r"));
    memo_send = new QPlainTextEdit;
    memo_send->setObjectName(QStringLiteral("memo_send"));
    memo_send->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_send->setPlaceholderText(QStringLiteral("Text for the box"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(9.5);
    r->setFont(mono);
    memo_send->setFont(mono);
    bt_send = button("bt_send", QStringLiteral("Send"), nullptr);
    cb_server = new QCheckBox(QStringLiteral("&Debug"), central);
    cb_server->setObjectName(QStringLiteral("cb_server"));
    cb_server->setVisible(false);

    // Telemetry grid.
    sg = new TelemetryGrid(&state);
    sg->setObjectName(QStringLiteral("sg"));
    QFont gridFont = sg->font();
    gridFont.setPixelSize(11);
    sg->setFont(gridFont);
    rGroupBox5 = framed(QStringLiteral("Telemetry Values"), sg);

    // Fixed-size controls keep to the left and bottom; the cockpit page takes the
    // height the window gains, the gauges and the map the width.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(6);
    rGroupBox1->setFixedHeight(205);
    memo_send->setFixedHeight(55);
    leftColumn->addWidget(rGroupBox1);
    leftColumn->addWidget(r, 1);
    leftColumn->addWidget(memo_send);
    leftColumn->addWidget(bt_send);
    auto* leftColumnWidget = new QWidget;
    leftColumnWidget->setLayout(leftColumn);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumnWidget->setFixedWidth(267);
    // The grid's group takes width the window gains until every column shows.
    rGroupBox5->setMinimumWidth(356);
    rGroupBox5->setMaximumWidth(566);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    lower->addWidget(leftColumnWidget);
    lower->addWidget(rGroupBox5);
    auto* lowerWidget = new QWidget;
    lowerWidget->setLayout(lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lowerWidget->setFixedHeight(503);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    rGroupBox2->setMinimumHeight(205);
    left->addWidget(rGroupBox2, 1);
    left->addWidget(lowerWidget);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    rGroupBox3->setFixedHeight(217);
    s->setMinimumHeight(240);
    right->addWidget(rGroupBox3);
    right->addWidget(s, 1);

    auto* leftWidget = new QWidget;
    leftWidget->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftWidget->setMinimumWidth(629);
    leftWidget->setMaximumWidth(267 + 6 + 566);
    auto* main = new QHBoxLayout(central);
    main->setContentsMargins(16, 6, 16, 8);
    main->setSpacing(18);
    main->addWidget(leftWidget, 3);
    main->addLayout(right, 2);

    // Menu: two entries on the bar itself.
    ListALarmEvent1 = menuBar()->addAction(QStringLiteral("&Manage aircraft"));
    menuBar()->addSeparator();
    ManageAlarmParameters1 = menuBar()->addAction(QStringLiteral("&Manage Alarm Parameters"));

    sb1 = new TelemetryStatusBar(&state, this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb1->setSizeGripEnabled(true);
    setStatusBar(sb1);

    connect(bt_connect, &QPushButton::clicked, this, &TPRINCIPALE::bt_connectClick);
    connect(bt_disconnect, &QPushButton::clicked, this, &TPRINCIPALE::bt_disconnectClick);
    connect(bt_send, &QPushButton::clicked, this, &TPRINCIPALE::bt_sendClick);
    connect(bt_replay, &QPushButton::clicked, this, &TPRINCIPALE::bt_replayClick);
    connect(bt_chart, &QPushButton::clicked, this, &TPRINCIPALE::bt_chartClick);
    connect(bt_vcr, &QPushButton::clicked, this, &TPRINCIPALE::bt_vcrClick);
    connect(ListALarmEvent1, &QAction::triggered, this, &TPRINCIPALE::ListALarmEvent1Click);
    connect(ManageAlarmParameters1, &QAction::triggered, this,
            &TPRINCIPALE::ManageAlarmParameters1Click);

    // 1215 x 759, or larger where the screen has room for the whole grid.
    resize(1215, 759);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (area.width() >= 1600 && area.height() >= 940) resize(1540, 900);
        move(area.center() - rect().center());
    }
}

void TPRINCIPALE::FormCreate() {
    // 1. The page bridges, each on its browser.
    FScriptGate = new ScriptGate(wb1, this);
    FScriptGate2 = new ScriptGate(wb2, this);
    FScriptGate3 = new ScriptGate(wb3, this);
    // 2. Start loading the pages; nothing waits for them.
    loadPages();
    // 3. The client-identifier prefix.
    ClientIdPrefix = settings_.clientIdPrefix;
    // 4. On the ground, no low-speed interval.
    state.Tracking = TrackingState{};
    // 5. The chart-preparation progress bar over the top of the window, hidden.
    pb2 = new QProgressBar(this);
    pb2->setObjectName(QStringLiteral("pb2"));
    pb2->setFixedHeight(30);
    pb2->setMinimumWidth(500);
    pb2->hide();
    placeProgressBar();
    // 6.
    LinkMode = 0;
    // The MQTT client and its events.
    createLink();

    // The central database, reached when the elevation lookup first needs it.
    cn_tarvik1.setParams(centralDatabaseParams(settings_));

    // What decoding asks of the databases and the elevation service.
    alarmLimits_ = std::make_unique<Cn1AlarmLimits>(cn1);
    auto elevations = std::make_unique<SqlElevationTable>(cn_tarvik1.handle());
    elevations->setOpener([this](QSqlDatabase&) {
        try {
            cn_tarvik1.open();
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    });
    elevationTable_ = std::move(elevations);
    CurlHttpGetter::Options http;
    http.totalTimeoutMs = settings_.elevationTimeoutMs;
    http.connectTimeoutMs = std::min(http.connectTimeoutMs, settings_.elevationTimeoutMs);
    elevationHttp_ = std::make_unique<CurlHttpGetter>(http);
    elevationReplies_ = std::make_unique<CachingHttpGetter>(*elevationHttp_);

    // The decoding core and the view through which its effects reach the controls.
    ConsoleView::Widgets widgets;
    widgets.grid = sg;
    widgets.statusBar = sb1;
    widgets.log = r;
    widgets.mapGate = FScriptGate;
    widgets.sixPackGate = FScriptGate2;
    widgets.gaugeGate = FScriptGate3;
    widgets.progress = pb2;
    widgets.boxParent = this;
    view_ = std::make_unique<ConsoleView>(widgets);
    TelemetryDecoder::Services services;
    services.alarms = alarmLimits_.get();
    services.elevationTable = elevationTable_.get();
    services.http = elevationReplies_.get();
    decoder_ = std::make_unique<TelemetryDecoder>(state, *view_, locale_, services);
    decoder_->setElevationService(settings_.elevationHost, Settings::kElevationPort);
    connect(cb_server, &QCheckBox::toggled, this, [this](bool on) { decoder_->setDebugEcho(on); });

    // Every key of the window passes here before the control that has the focus.
    qApp->installEventFilter(this);
}

void TPRINCIPALE::loadPages() {
    // Fixed page names in the program's own folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/tweb/");
    wb1->load(QUrl::fromLocalFile(folder + QStringLiteral("map.html")));
    wb2->load(QUrl::fromLocalFile(folder + QStringLiteral("sixPack/sixPack.html")));
    wb3->load(QUrl::fromLocalFile(folder + QStringLiteral("gauge/orvane/gauge.html")));
}

void TPRINCIPALE::placeProgressBar() {
    if (!pb2) return;
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    pb2->setGeometry(0, top, width(), 30);
    pb2->raise();
}

void TPRINCIPALE::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeProgressBar();
}

void TPRINCIPALE::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShowDone_ && !event->spontaneous()) {
        firstShowDone_ = true;
        placeProgressBar();
        FormShow();
    }
}

void TPRINCIPALE::FormShow() {
    // 1. A launcher update left beside the program takes the launcher's place.
    replaceLauncher(QCoreApplication::applicationDirPath());

    // 2. The user's database, with the login values.
    cn1.setParams(userDatabaseParams(settings_, login_.LoginHost, login_.LoginPort,
                                     login_.LoginDatabase, login_.LoginUser, login_.LoginPassword));
    try {
        cn1.open();
    } catch (const DatabaseError& e) {
        MessageBox::show(BoxKind::Error, QStringLiteral("Database Error"), e.message(), this);
        return;
    }

    // 3. The aircraft lists.
    emptyAircraftLists();
    q_read_aero.open();
    for (; !q_read_aero.eof(); q_read_aero.next()) {
        addAircraft(q_read_aero.field(QStringLiteral("MARCHE")).toString());
    }
    q_read_aero.close();
    finishAircraftLists();

    // 4. Grid labels, headers and widths.
    sg->applyFirstShowLayout();
    // 5.
    state.GroundElevation = -999;
    // 6. Idle.
    AFTER_DISCONNECT();
    // 7. Replay controls hidden.
    if (windows_.replayControls) windows_.replayControls->close();
    bt_vcr->hide();
    VcrToggle = false;
    // 8. The three panels, colour first.
    state.LinkPanelColor = PanelColour::Blue;
    sb1->setPanelText(0, kNoValue);
    state.BoxPanelColor = PanelColour::Blue;
    sb1->setPanelText(1, kNoValue);
    state.GpsPanelColor = PanelColour::Blue;
    sb1->setPanelText(2, kNoValue);
}

void TPRINCIPALE::LOAD_AIRCRAFT() {
    emptyAircraftLists();
    q_read_aero.close();
    q_read_aero.open();
    for (; !q_read_aero.eof(); q_read_aero.next()) {
        view_->processEvents();
        addAircraft(q_read_aero.field(QStringLiteral("MARCHE")).toString());
    }
    finishAircraftLists();
    // The query stays open on its last row: the aircraft manager shows it.
}

void TPRINCIPALE::emptyAircraftLists() {
    // Emptying a picker's list keeps the text it shows.
    pickerText_ = etopic->currentText();
    etopic->clear();
    listedAircraft_.clear();
    if (windows_.broadcast) {
        windows_.broadcast->clb_aircraft->clear();
        windows_.broadcast->list_ack->clear();
    }
}

void TPRINCIPALE::addAircraft(const QString& registration) {
    etopic->addItem(registration);
    listedAircraft_ << registration;
    if (windows_.broadcast) {
        windows_.broadcast->addAircraftItem(registration);
        windows_.broadcast->ADD_ACK_ROW(registration);
    }
}

void TPRINCIPALE::finishAircraftLists() {
    // No item of any list is selected afterwards.
    etopic->setCurrentIndex(-1);
    etopic->setEditText(pickerText_);
    for (AircraftListHolder* holder : windows_.aircraftListHolders)
        holder->showAircraftList(listedAircraft_);
    if (windows_.broadcast) {
        windows_.broadcast->clb_aircraft->setCurrentRow(-1);
        windows_.broadcast->list_ack->setCurrentItem(nullptr);
    }
}

bool TPRINCIPALE::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (type == QEvent::KeyPress) {
            handledKeyRelease_ = nullptr;
            if (watched == memo_send && memo_sendKeyDown(static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event != handledKeyRelease_) {
            // A release travels up from the focused control to the window; it is
            // handled once, at its first stop, and passed on unchanged.
            handledKeyRelease_ = event;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) FormKeyUp(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TPRINCIPALE::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F12 && held == (Qt::ControlModifier | Qt::ShiftModifier) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        cb_server->setChecked(!cb_server->isChecked());
    }
}

void TPRINCIPALE::ListALarmEvent1Click() {
    if (windows_.aircraftManager) windows_.aircraftManager->exec();
}

void TPRINCIPALE::ManageAlarmParameters1Click() {
    if (windows_.alarmManager) windows_.alarmManager->exec();
}

void TPRINCIPALE::bt_vcrClick() {
    if (windows_.replayControls) {
        if (VcrToggle)
            windows_.replayControls->show();
        else
            windows_.replayControls->close();
    }
    VcrToggle = !VcrToggle;
}

// Replay and chart preparation of a recorded flight arrive with the flight
// archive; until then the buttons do nothing.
void TPRINCIPALE::bt_replayClick() {}
void TPRINCIPALE::bt_chartClick() {}

}  // namespace orvane
