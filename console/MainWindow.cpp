#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "ChartController.h"
#include "CockpitPages.h"
#include "Connections.h"
#include "ErrorDisplay.h"
#include "FleetQueries.h"
#include "LauncherUpdate.h"
#include "LoginValues.h"
#include "MessageBox.h"
#include "MessageLog.h"
#include "ReplayController.h"
#include "ScriptGate.h"
#include "TelemetryController.h"
#include "TelemetryDecoder.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"

namespace orvane {

namespace {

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
      settings_(settings),
      login_(login),
      locale_(locale),
      userDatabase_(QStringLiteral("userDatabase")),
      centralDatabase_(QStringLiteral("centralDatabase")),
      aircraftQuery_(userDatabase_, fleetsql::listedAircraft()),
      telemetry_(std::make_unique<TelemetryController>(settings, locale_, userDatabase_,
                                                       centralDatabase_)),
      state_(telemetry_->state()) {
    setObjectName(QStringLiteral("MainWindow"));
    buildLayout();
    createParts();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The controllers and the view refer to the widgets; let them go first.
    chart_.reset();
    replay_.reset();
    telemetry_->stopDecoding();
    view_.reset();
}

void MainWindow::attachWindows(const WorkingWindows& windows) {
    windows_ = windows;
    replay_->attachWindows(windows.flightSelection, windows.replayControls);
    chart_->attachWindows(windows.flightSelection, windows.flightChart);
}

void MainWindow::buildLayout() {
    setWindowTitle(QStringLiteral("Farlinked Base Unit - Kelvane Srl Italy"));
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // Cockpit pages.
    mapView_ = new QWebEngineView;
    sixPackView_ = new QWebEngineView;
    gaugeView_ = new QWebEngineView;
    for (QWebEngineView* wb : {mapView_, sixPackView_, gaugeView_})
        wb->setContextMenuPolicy(Qt::NoContextMenu);
    mapView_->setObjectName(QStringLiteral("mapView"));
    // The map page is a local file; the tiles an installation configures for it come
    // from a tile server. The other pages load nothing from outside their folder.
    mapView_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    sixPackView_->setObjectName(QStringLiteral("sixPackView"));
    gaugeView_->setObjectName(QStringLiteral("gaugeView"));
    cockpitGroup_ = framed(QStringLiteral("Virtual Cockpit"), sixPackView_);
    gaugeGroup_ = framed(QString(), gaugeView_);
    mapGroup_ = framed(QStringLiteral("Map"), mapView_);

    // Aircraft picker and the five buttons.
    connectionGroup_ = new QGroupBox(QStringLiteral("Connection Parameters"));
    pickAircraftLabel_ = new QLabel(QStringLiteral("Pick Aircraft"), connectionGroup_);
    aircraftPicker_ = new QComboBox(connectionGroup_);
    aircraftPicker_->setObjectName(QStringLiteral("aircraftPicker"));
    aircraftPicker_->setEditable(true);
    aircraftPicker_->setInsertPolicy(QComboBox::NoInsert);
    aircraftPicker_->setMinimumHeight(26);
    connectButton_ = button("connectButton", QStringLiteral("Connect"), connectionGroup_);
    connectButton_->setIcon(lamp(QColor(0, 160, 0)));
    disconnectButton_ = button("disconnectButton", QStringLiteral("Disconnect"), connectionGroup_);
    disconnectButton_->setIcon(lamp(QColor(210, 0, 0)));
    replayButton_ = button("replayButton", QStringLiteral("Replay"), connectionGroup_);
    chartButton_ = button("chartButton", QStringLiteral("Chart"), connectionGroup_);
    replayControlsButton_ =
        button("replayControlsButton", QStringLiteral("Show/Hide Replay Ctrl"), connectionGroup_);
    auto* picker = new QGridLayout(connectionGroup_);
    picker->setContentsMargins(10, 12, 10, 10);
    picker->setHorizontalSpacing(6);
    picker->setVerticalSpacing(6);
    picker->addWidget(pickAircraftLabel_, 0, 0);
    picker->addWidget(aircraftPicker_, 1, 0);
    picker->addWidget(connectButton_, 2, 0);
    picker->addWidget(disconnectButton_, 2, 1);
    picker->addWidget(replayButton_, 3, 0);
    picker->addWidget(replayControlsButton_, 3, 1);
    picker->addWidget(chartButton_, 4, 0);
    picker->setColumnStretch(0, 1);
    picker->setColumnStretch(1, 1);

    // Log, outgoing text and Send.
    messageLog_ = new MessageLog;
    messageLog_->setObjectName(QStringLiteral("messageLog"));
    outgoingText_ = new QPlainTextEdit;
    outgoingText_->setObjectName(QStringLiteral("outgoingText"));
    outgoingText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outgoingText_->setPlaceholderText(QStringLiteral("Text for the box"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(9.5);
    messageLog_->setFont(mono);
    outgoingText_->setFont(mono);
    sendButton_ = button("sendButton", QStringLiteral("Send"), nullptr);
    debugEchoCheck_ = new QCheckBox(QStringLiteral("&Debug"), central);
    debugEchoCheck_->setObjectName(QStringLiteral("debugEchoCheck"));
    debugEchoCheck_->setVisible(false);

    // Telemetry grid.
    telemetryGrid_ = new TelemetryGrid(&state_);
    telemetryGrid_->setObjectName(QStringLiteral("telemetryGrid"));
    QFont gridFont = telemetryGrid_->font();
    gridFont.setPixelSize(11);
    telemetryGrid_->setFont(gridFont);
    telemetryGroup_ = framed(QStringLiteral("Telemetry Values"), telemetryGrid_);

    // Fixed-size controls keep to the left and bottom; the cockpit page takes the
    // height the window gains, the gauges and the map the width.
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(6);
    connectionGroup_->setFixedHeight(205);
    outgoingText_->setFixedHeight(55);
    leftColumn->addWidget(connectionGroup_);
    leftColumn->addWidget(messageLog_, 1);
    leftColumn->addWidget(outgoingText_);
    leftColumn->addWidget(sendButton_);
    auto* leftColumnWidget = new QWidget;
    leftColumnWidget->setLayout(leftColumn);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumnWidget->setFixedWidth(267);
    // The grid's group takes width the window gains until every column shows.
    telemetryGroup_->setMinimumWidth(356);
    telemetryGroup_->setMaximumWidth(566);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    lower->addWidget(leftColumnWidget);
    lower->addWidget(telemetryGroup_);
    auto* lowerWidget = new QWidget;
    lowerWidget->setLayout(lower);
    lower->setContentsMargins(0, 0, 0, 0);
    lowerWidget->setFixedHeight(503);

    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    cockpitGroup_->setMinimumHeight(205);
    left->addWidget(cockpitGroup_, 1);
    left->addWidget(lowerWidget);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    gaugeGroup_->setFixedHeight(217);
    mapGroup_->setMinimumHeight(240);
    right->addWidget(gaugeGroup_);
    right->addWidget(mapGroup_, 1);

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
    manageAircraftAction_ = menuBar()->addAction(QStringLiteral("&Manage aircraft"));
    menuBar()->addSeparator();
    manageAlarmLimitsAction_ = menuBar()->addAction(QStringLiteral("&Manage Alarm Parameters"));

    statusBar_ = new TelemetryStatusBar(&state_, this);
    statusBar_->setObjectName(QStringLiteral("statusBar"));
    statusBar_->setSizeGripEnabled(true);
    setStatusBar(statusBar_);

    connect(connectButton_, &QPushButton::clicked, this, &MainWindow::onConnectClicked);
    connect(disconnectButton_, &QPushButton::clicked, this, &MainWindow::onDisconnectClicked);
    connect(sendButton_, &QPushButton::clicked, this, &MainWindow::onSendClicked);
    connect(replayButton_, &QPushButton::clicked, this, &MainWindow::onReplayClicked);
    connect(chartButton_, &QPushButton::clicked, this, &MainWindow::onChartClicked);
    connect(replayControlsButton_, &QPushButton::clicked, this,
            &MainWindow::onReplayControlsClicked);
    connect(manageAircraftAction_, &QAction::triggered, this,
            &MainWindow::onManageAircraftTriggered);
    connect(manageAlarmLimitsAction_, &QAction::triggered, this,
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
    // The page bridges, each on its browser.
    mapPage_ = new ScriptGate(mapView_, this);
    sixPackPage_ = new ScriptGate(sixPackView_, this);
    gaugePage_ = new ScriptGate(gaugeView_, this);
    // Start loading the pages; nothing waits for them.
    loadPages();
    // On the ground, no low-speed interval.
    state_.tracking = TrackingState{};
    // The chart-preparation progress bar over the top of the window, hidden.
    chartProgress_ = new QProgressBar(this);
    chartProgress_->setObjectName(QStringLiteral("chartProgress"));
    chartProgress_->setFixedHeight(30);
    chartProgress_->setMinimumWidth(500);
    chartProgress_->hide();
    placeProgressBar();
    // The link, routing nothing yet, and its events.
    createLink();

    // The central database, reached when the elevation lookup first needs it.
    centralDatabase_.setParams(centralDatabaseParams(settings_));

    // The view through which the decoders' effects reach the controls, the decoding
    // core writing to it, and the replay and chart preparation decoding through it.
    ConsoleView::Widgets widgets;
    widgets.grid = telemetryGrid_;
    widgets.statusBar = statusBar_;
    widgets.log = messageLog_;
    widgets.mapGate = mapPage_;
    widgets.sixPackGate = sixPackPage_;
    widgets.gaugeGate = gaugePage_;
    widgets.progress = chartProgress_;
    widgets.boxParent = this;
    view_ = std::make_unique<ConsoleView>(widgets);
    telemetry_->startDecoding(*view_);
    RecordedFlightScreen& screen = *this;
    replay_ = std::make_unique<ReplayController>(decoder(), *view_, screen);
    chart_ = std::make_unique<ChartController>(decoder(), *view_, screen);
    connect(debugEchoCheck_, &QCheckBox::toggled, this,
            [this](bool on) { decoder().setDebugEcho(on); });

    // Every key of the window passes here before the control that has the focus.
    qApp->installEventFilter(this);
}

void MainWindow::loadPages() {
    // Fixed page names in the program's own folder; what cannot be read is told in
    // the log once the window is first shown.
    pagesProblem_ =
        loadCockpitPages(QCoreApplication::applicationDirPath() + QStringLiteral("/tweb"),
                         {{mapView_, QStringLiteral("map.html")},
                          {sixPackView_, QStringLiteral("sixPack/sixPack.html")},
                          {gaugeView_, QStringLiteral("gauge/orvane/gauge.html")}});
}

void MainWindow::placeProgressBar() {
    if (!chartProgress_) return;
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    chartProgress_->setGeometry(0, top, width(), 30);
    chartProgress_->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeProgressBar();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window ends a running replay, playing or paused, or a running
    // chart preparation, and with them the program: neither shows a message or a
    // chart afterwards.
    replay_->endForClosing();
    chart_->endForClosing();
    QMainWindow::closeEvent(event);
}

TelemetryDecoder& MainWindow::decoder() {
    return telemetry_->decoder();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!firstShowDone_ && !event->spontaneous()) {
        firstShowDone_ = true;
        placeProgressBar();
        guarded([this] { firstShow(); });
        // After the first show, whose idle state empties the log.
        if (!pagesProblem_.isEmpty() && view_) view_->appendLog(pagesProblem_, PanelColour::Red);
    }
}

void MainWindow::firstShow() {
    // A launcher update left beside the program takes the launcher's place.
    replaceLauncher(QCoreApplication::applicationDirPath());

    // The user's database, with the login values; without it the window stays
    // unfilled.
    userDatabase_.setParams(userDatabaseParams(settings_, login_.host, login_.port, login_.database,
                                               login_.user, login_.password));
    try {
        userDatabase_.open();
    } catch (const DatabaseError& e) {
        MessageBox::show(BoxKind::Error, QStringLiteral("Database Error"), e.message(), this);
        return;
    }

    // The aircraft lists of the picker and of every holder, read once.
    aircraftQuery_.close();
    showAircraftList(readAircraft(false));
    aircraftQuery_.close();

    // Grid labels, headers and widths.
    telemetryGrid_->applyFirstShowLayout();
    // Ground elevation unknown until the first lookup.
    state_.groundElevation.reset();
    // Idle: Connect, Replay and Chart usable.
    enterIdleState();
    // Replay controls and their button hidden.
    if (windows_.replayControls) windows_.replayControls->closePanel();
    replayControlsButton_->hide();
    // The three status panels read " ------" in blue, colour first.
    state_.linkPanelColour = PanelColour::Blue;
    statusBar_->setPanelText(0, kNoValue);
    state_.boxPanelColour = PanelColour::Blue;
    statusBar_->setPanelText(1, kNoValue);
    state_.gpsPanelColour = PanelColour::Blue;
    statusBar_->setPanelText(2, kNoValue);
}

void MainWindow::reloadAircraftLists() {
    aircraftQuery_.close();
    showAircraftList(readAircraft(true));
    // The query stays open on its last row until the next reload or first show.
}

void MainWindow::addAircraftListHolder(AircraftListHolder* holder) {
    aircraftListHolders_.push_back(holder);
}

QString MainWindow::aircraftText() const {
    return aircraftPicker_->currentText();
}

QStringList MainWindow::readAircraft(bool letEventsRun) {
    QStringList registrations;
    aircraftQuery_.open();
    for (; !aircraftQuery_.eof(); aircraftQuery_.next()) {
        if (letEventsRun) view_->processEvents();
        registrations << aircraftQuery_.field(QStringLiteral("MARCHE")).toString();
    }
    return registrations;
}

void MainWindow::showAircraftList(const QStringList& registrations) {
    // Refilling the picker keeps the text it shows; no item is selected afterwards.
    const QString text = aircraftPicker_->currentText();
    aircraftPicker_->clear();
    aircraftPicker_->addItems(registrations);
    aircraftPicker_->setCurrentIndex(-1);
    aircraftPicker_->setEditText(text);
    for (AircraftListHolder* holder : aircraftListHolders_) holder->showAircraftList(registrations);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (type == QEvent::KeyPress) {
            handledKeyRelease_ = nullptr;
            if (watched == outgoingText_ &&
                onOutgoingTextKeyPressed(static_cast<QKeyEvent*>(event)))
                return true;
        } else if (event != handledKeyRelease_) {
            // A release travels up from the focused control to the window; it is
            // handled once, at its first stop, and passed on unchanged.
            handledKeyRelease_ = event;
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) guarded([&] { onKeyReleased(key->key(), key->modifiers()); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::onKeyReleased(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F12 && held == (Qt::ControlModifier | Qt::ShiftModifier) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        debugEchoCheck_->setChecked(!debugEchoCheck_->isChecked());
    }
}

void MainWindow::onManageAircraftTriggered() {
    guarded([this] {
        if (windows_.aircraftManager) windows_.aircraftManager->exec();
    });
}

void MainWindow::onManageAlarmLimitsTriggered() {
    guarded([this] {
        if (windows_.alarmManager) windows_.alarmManager->exec();
    });
}

void MainWindow::onReplayControlsClicked() {
    // The click follows what is on screen, so that it always does what it says
    // however the window was last shown, hidden or minimised.
    guarded([this] {
        ReplayPanel* panel = windows_.replayControls;
        if (!panel) return;
        if (panel->panelShown())
            panel->closePanel();
        else
            panel->showPanel();
    });
}

}  // namespace orvane
