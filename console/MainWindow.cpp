#include "MainWindow.h"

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

#include "BroadcastWindow.h"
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
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

// BASE.BOX_ALARM read over whatever connection userDatabase holds when the limits load.
class UserDatabaseAlarmLimits : public AlarmLimitSource {
public:
    explicit UserDatabaseAlarmLimits(Database& db) : db_(db) {}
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

MainWindow::MainWindow(const Settings& settings, const LoginValues& login, const QLocale& locale,
                       QWidget* parent)
    : QMainWindow(parent),
      userDatabase(QStringLiteral("userDatabase")),
      centralDatabase(QStringLiteral("centralDatabase")),
      aircraftQuery(userDatabase,
                    {QStringLiteral("SELECT MARCHE"), QStringLiteral("FROM ANA.ANAAERO"),
                     QStringLiteral("WHERE SIM_SN = 'N' AND GLIDERSN = 'N'"),
                     QStringLiteral("ORDER BY MARCHE;")}),
      settings_(settings),
      login_(login),
      locale_(locale) {
    setObjectName(QStringLiteral("MainWindow"));
    buildLayout();
    createParts();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The view and the decoder refer to the widgets; let them go first.
    decoder_.reset();
    view_.reset();
}

void MainWindow::attachWindows(const WorkingWindows& windows) {
    windows_ = windows;
}

void MainWindow::buildLayout() {
    setWindowTitle(QStringLiteral("Farlinked Base Unit - Kelvane Srl Italy"));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Cockpit pages.
    mapView = new QWebEngineView;
    sixPackView = new QWebEngineView;
    gaugeView = new QWebEngineView;
    for (QWebEngineView* wb : {mapView, sixPackView, gaugeView})
        wb->setContextMenuPolicy(Qt::NoContextMenu);
    mapView->setObjectName(QStringLiteral("mapView"));
    // The map page is a local file; the tiles an installation configures for it come
    // from a tile server. The other pages load nothing from outside their folder.
    mapView->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    sixPackView->setObjectName(QStringLiteral("sixPackView"));
    gaugeView->setObjectName(QStringLiteral("gaugeView"));
    cockpitGroup = framed(QStringLiteral("Virtual Cockpit"), sixPackView);
    gaugeGroup = framed(QString(), gaugeView);
    mapGroup = framed(QStringLiteral("Map"), mapView);

    // Aircraft picker and the five buttons.
    connectionGroup = new QGroupBox(QStringLiteral("Connection Parameters"));
    pickAircraftLabel = new QLabel(QStringLiteral("Pick Aircraft"), connectionGroup);
    aircraftPicker = new QComboBox(connectionGroup);
    aircraftPicker->setObjectName(QStringLiteral("aircraftPicker"));
    aircraftPicker->setEditable(true);
    aircraftPicker->setInsertPolicy(QComboBox::NoInsert);
    aircraftPicker->setMinimumHeight(26);
    connectButton = button("connectButton", QStringLiteral("Connect"), connectionGroup);
    connectButton->setIcon(lamp(QColor(0, 160, 0)));
    disconnectButton = button("disconnectButton", QStringLiteral("Disconnect"), connectionGroup);
    disconnectButton->setIcon(lamp(QColor(210, 0, 0)));
    replayButton = button("replayButton", QStringLiteral("Replay"), connectionGroup);
    chartButton = button("chartButton", QStringLiteral("Chart"), connectionGroup);
    replayControlsButton =
        button("replayControlsButton", QStringLiteral("Show/Hide Replay Ctrl"), connectionGroup);
    auto* picker = new QGridLayout(connectionGroup);
    picker->setContentsMargins(10, 12, 10, 10);
    picker->setHorizontalSpacing(6);
    picker->setVerticalSpacing(6);
    picker->addWidget(pickAircraftLabel, 0, 0);
    picker->addWidget(aircraftPicker, 1, 0);
    picker->addWidget(connectButton, 2, 0);
    picker->addWidget(disconnectButton, 2, 1);
    picker->addWidget(replayButton, 3, 0);
    picker->addWidget(replayControlsButton, 3, 1);
    picker->addWidget(chartButton, 4, 0);
    picker->setColumnStretch(0, 1);
    picker->setColumnStretch(1, 1);

    // Log, outgoing text and Send.
    messageLog = new MessageLog;
    messageLog->setObjectName(QStringLiteral("messageLog"));
    outgoingText = new QPlainTextEdit;
    outgoingText->setObjectName(QStringLiteral("outgoingText"));
    outgoingText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outgoingText->setPlaceholderText(QStringLiteral("Text for the box"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(9.5);
    messageLog->setFont(mono);
    outgoingText->setFont(mono);
    sendButton = button("sendButton", QStringLiteral("Send"), nullptr);
    debugEchoCheck = new QCheckBox(QStringLiteral("&Debug"), central);
    debugEchoCheck->setObjectName(QStringLiteral("debugEchoCheck"));
    debugEchoCheck->setVisible(false);

    // Telemetry grid.
    telemetryGrid = new TelemetryGrid(&state);
    telemetryGrid->setObjectName(QStringLiteral("telemetryGrid"));
    QFont gridFont = telemetryGrid->font();
    gridFont.setPixelSize(11);
    telemetryGrid->setFont(gridFont);
    telemetryGroup = framed(QStringLiteral("Telemetry Values"), telemetryGrid);

    // Fixed-size controls keep to the left and bottom; the cockpit page takes the
    // height the window gains, the gauges and the map the width.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(6);
    connectionGroup->setFixedHeight(205);
    outgoingText->setFixedHeight(55);
    leftColumn->addWidget(connectionGroup);
    leftColumn->addWidget(messageLog, 1);
    leftColumn->addWidget(outgoingText);
    leftColumn->addWidget(sendButton);
    auto* leftColumnWidget = new QWidget;
    leftColumnWidget->setLayout(leftColumn);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumnWidget->setFixedWidth(267);
    // The grid's group takes width the window gains until every column shows.
    telemetryGroup->setMinimumWidth(356);
    telemetryGroup->setMaximumWidth(566);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    lower->addWidget(leftColumnWidget);
    lower->addWidget(telemetryGroup);
    auto* lowerWidget = new QWidget;
    lowerWidget->setLayout(lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lowerWidget->setFixedHeight(503);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    cockpitGroup->setMinimumHeight(205);
    left->addWidget(cockpitGroup, 1);
    left->addWidget(lowerWidget);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    gaugeGroup->setFixedHeight(217);
    mapGroup->setMinimumHeight(240);
    right->addWidget(gaugeGroup);
    right->addWidget(mapGroup, 1);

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
    manageAircraftAction = menuBar()->addAction(QStringLiteral("&Manage aircraft"));
    menuBar()->addSeparator();
    manageAlarmLimitsAction = menuBar()->addAction(QStringLiteral("&Manage Alarm Parameters"));

    statusBar = new TelemetryStatusBar(&state, this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(true);
    setStatusBar(statusBar);

    connect(connectButton, &QPushButton::clicked, this, &MainWindow::onConnectClicked);
    connect(disconnectButton, &QPushButton::clicked, this, &MainWindow::onDisconnectClicked);
    connect(sendButton, &QPushButton::clicked, this, &MainWindow::onSendClicked);
    connect(replayButton, &QPushButton::clicked, this, &MainWindow::onReplayClicked);
    connect(chartButton, &QPushButton::clicked, this, &MainWindow::onChartClicked);
    connect(replayControlsButton, &QPushButton::clicked, this,
            &MainWindow::onReplayControlsClicked);
    connect(manageAircraftAction, &QAction::triggered, this,
            &MainWindow::onManageAircraftTriggered);
    connect(manageAlarmLimitsAction, &QAction::triggered, this,
            &MainWindow::onManageAlarmLimitsTriggered);

    // 1215 x 759, or larger where the screen has room for the whole grid.
    resize(1215, 759);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        if (area.width() >= 1600 && area.height() >= 940) resize(1540, 900);
        move(area.center() - rect().center());
    }
}

void MainWindow::createParts() {
    // 1. The page bridges, each on its browser.
    mapPage = new ScriptGate(mapView, this);
    sixPackPage = new ScriptGate(sixPackView, this);
    gaugePage = new ScriptGate(gaugeView, this);
    // 2. Start loading the pages; nothing waits for them.
    loadPages();
    // 3. The client-identifier prefix.
    clientIdPrefix = settings_.clientIdPrefix;
    // 4. On the ground, no low-speed interval.
    state.tracking = TrackingState{};
    // 5. The chart-preparation progress bar over the top of the window, hidden.
    chartProgress = new QProgressBar(this);
    chartProgress->setObjectName(QStringLiteral("chartProgress"));
    chartProgress->setFixedHeight(30);
    chartProgress->setMinimumWidth(500);
    chartProgress->hide();
    placeProgressBar();
    // 6.
    linkMode = 0;
    // The MQTT client and its events.
    createLink();

    // The central database, reached when the elevation lookup first needs it.
    centralDatabase.setParams(centralDatabaseParams(settings_));

    // What decoding asks of the databases and the elevation service.
    alarmLimits_ = std::make_unique<UserDatabaseAlarmLimits>(userDatabase);
    auto elevations = std::make_unique<SqlElevationTable>(centralDatabase.handle());
    elevations->setOpener([this](QSqlDatabase&) {
        try {
            centralDatabase.open();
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
    widgets.grid = telemetryGrid;
    widgets.statusBar = statusBar;
    widgets.log = messageLog;
    widgets.mapGate = mapPage;
    widgets.sixPackGate = sixPackPage;
    widgets.gaugeGate = gaugePage;
    widgets.progress = chartProgress;
    widgets.boxParent = this;
    view_ = std::make_unique<ConsoleView>(widgets);
    TelemetryDecoder::Services services;
    services.alarms = alarmLimits_.get();
    services.elevationTable = elevationTable_.get();
    services.http = elevationReplies_.get();
    decoder_ = std::make_unique<TelemetryDecoder>(state, *view_, locale_, services);
    decoder_->setElevationService(settings_.elevationHost, Settings::kElevationPort);
    connect(debugEchoCheck, &QCheckBox::toggled, this,
            [this](bool on) { decoder_->setDebugEcho(on); });

    // Every key of the window passes here before the control that has the focus.
    qApp->installEventFilter(this);
}

void MainWindow::loadPages() {
    // Fixed page names in the program's own folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/tweb/");
    mapView->load(QUrl::fromLocalFile(folder + QStringLiteral("map.html")));
    sixPackView->load(QUrl::fromLocalFile(folder + QStringLiteral("sixPack/sixPack.html")));
    gaugeView->load(QUrl::fromLocalFile(folder + QStringLiteral("gauge/orvane/gauge.html")));
}

void MainWindow::placeProgressBar() {
    if (!chartProgress) return;
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    chartProgress->setGeometry(0, top, width(), 30);
    chartProgress->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeProgressBar();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShowDone_ && !event->spontaneous()) {
        firstShowDone_ = true;
        placeProgressBar();
        firstShow();
    }
}

void MainWindow::firstShow() {
    // 1. A launcher update left beside the program takes the launcher's place.
    replaceLauncher(QCoreApplication::applicationDirPath());

    // 2. The user's database, with the login values.
    userDatabase.setParams(userDatabaseParams(settings_, login_.host, login_.port, login_.database,
                                              login_.user, login_.password));
    try {
        userDatabase.open();
    } catch (const DatabaseError& e) {
        MessageBox::show(BoxKind::Error, QStringLiteral("Database Error"), e.message(), this);
        return;
    }

    // 3. The aircraft lists.
    emptyAircraftLists();
    aircraftQuery.open();
    for (; !aircraftQuery.eof(); aircraftQuery.next()) {
        addAircraft(aircraftQuery.field(QStringLiteral("MARCHE")).toString());
    }
    aircraftQuery.close();
    finishAircraftLists();

    // 4. Grid labels, headers and widths.
    telemetryGrid->applyFirstShowLayout();
    // 5.
    state.groundElevation = -999;
    // 6. Idle.
    enterIdleState();
    // 7. Replay controls hidden.
    if (windows_.replayControls) windows_.replayControls->close();
    replayControlsButton->hide();
    replayControlsToggle = false;
    // 8. The three panels, colour first.
    state.linkPanelColour = PanelColour::Blue;
    statusBar->setPanelText(0, kNoValue);
    state.boxPanelColour = PanelColour::Blue;
    statusBar->setPanelText(1, kNoValue);
    state.gpsPanelColour = PanelColour::Blue;
    statusBar->setPanelText(2, kNoValue);
}

void MainWindow::reloadAircraftLists() {
    emptyAircraftLists();
    aircraftQuery.close();
    aircraftQuery.open();
    for (; !aircraftQuery.eof(); aircraftQuery.next()) {
        view_->processEvents();
        addAircraft(aircraftQuery.field(QStringLiteral("MARCHE")).toString());
    }
    finishAircraftLists();
    // The query stays open on its last row: the aircraft manager shows it.
}

void MainWindow::emptyAircraftLists() {
    // Emptying a picker's list keeps the text it shows.
    pickerText_ = aircraftPicker->currentText();
    aircraftPicker->clear();
    if (windows_.alarmRegistrations) windows_.alarmRegistrations->clear();
    if (windows_.broadcast) {
        windows_.broadcast->aircraftList->clear();
        windows_.broadcast->ackList->clear();
    }
}

void MainWindow::addAircraft(const QString& registration) {
    aircraftPicker->addItem(registration);
    if (windows_.alarmRegistrations) windows_.alarmRegistrations->addItem(registration);
    if (windows_.broadcast) {
        windows_.broadcast->addAircraftItem(registration);
        windows_.broadcast->addAckRow(registration);
    }
}

void MainWindow::finishAircraftLists() {
    // No item of any list is selected afterwards.
    aircraftPicker->setCurrentIndex(-1);
    aircraftPicker->setEditText(pickerText_);
    if (windows_.alarmRegistrations) windows_.alarmRegistrations->setCurrentIndex(-1);
    if (windows_.broadcast) {
        windows_.broadcast->aircraftList->setCurrentRow(-1);
        windows_.broadcast->ackList->setCurrentItem(nullptr);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (type == QEvent::KeyPress) {
            handledKeyRelease_ = nullptr;
            if (watched == outgoingText && onOutgoingTextKeyPressed(static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event != handledKeyRelease_) {
            // A release travels up from the focused control to the window; it is
            // handled once, at its first stop, and passed on unchanged.
            handledKeyRelease_ = event;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) onKeyReleased(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F12 && held == (Qt::ControlModifier | Qt::ShiftModifier) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        debugEchoCheck->setChecked(!debugEchoCheck->isChecked());
    }
}

void MainWindow::onManageAircraftTriggered() {
    if (windows_.aircraftManager) windows_.aircraftManager->exec();
}

void MainWindow::onManageAlarmLimitsTriggered() {
    if (windows_.alarmManager) windows_.alarmManager->exec();
}

void MainWindow::onReplayControlsClicked() {
    if (windows_.replayControls) {
        if (replayControlsToggle)
            windows_.replayControls->show();
        else
            windows_.replayControls->close();
    }
    replayControlsToggle = !replayControlsToggle;
}

// Replay and chart preparation of a recorded flight arrive with the flight
// archive; until then the buttons do nothing.
void MainWindow::onReplayClicked() {}
void MainWindow::onChartClicked() {}

}  // namespace orvane
