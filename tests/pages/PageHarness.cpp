#include "PageHarness.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "ScriptGate.h"

namespace orvane::tests {

// Records what the page prints to its console and every request that leaves the page's folder.
class RecordingPage : public QWebEnginePage {
public:
    class Interceptor : public QWebEngineUrlRequestInterceptor {
    public:
        void interceptRequest(QWebEngineUrlRequestInfo& info) override {
            const QUrl url = info.requestUrl();
            const QString scheme = url.scheme();
            if (scheme == QLatin1String("data") || scheme == QLatin1String("about")) return;
            if (scheme == QLatin1String("file") &&
                url.toLocalFile().startsWith(PageHarness::tweb() + QLatin1Char('/')))
                return;
            outside.append(url.toString());
        }
        QStringList outside;
    };

    explicit RecordingPage(QWebEngineProfile* profile) : QWebEnginePage(profile) {
        profile->setUrlRequestInterceptor(&interceptor);
    }

    QStringList problems;
    Interceptor interceptor;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override {
        if (level == InfoMessageLevel) return;
        problems.append(QStringLiteral("%1:%2 %3").arg(source).arg(line).arg(message));
    }
};

PageHarness::PageHarness(const QString& relativePath, QSize size, const QString& query,
                         Remote remote)
    : relativePath_(relativePath), query_(query), view_(new QWebEngineView) {
    // Each page gets a profile of its own, kept in memory, so requests are seen per page.
    profile_ = new QWebEngineProfile(view_.get());
    page_ = new RecordingPage(profile_);
    view_->setPage(page_);
    // A page loaded from a file may fetch from the network only where the view allows it; the
    // console allows it for the map when a tile source is set.
    page_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                                    remote == Remote::Allowed);
    gate_ = new ScriptGate(view_.get(), view_.get());
    view_->resize(size);
    view_->show();
}

PageHarness::~PageHarness() {
    // The page must go before the profile it uses, and the profile must stop using the
    // page's interceptor first.
    profile_->setUrlRequestInterceptor(nullptr);
    delete page_;
    view_.reset();
}

QString PageHarness::tweb() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tweb"));
}

QString PageHarness::shotsFolder() {
    QString dir = qEnvironmentVariable("ORVANE_PAGE_SHOTS");
    if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("orvane-pages"));
    QDir().mkpath(dir);
    return dir;
}

bool PageHarness::load() {
    QUrl url = QUrl::fromLocalFile(QDir(tweb()).filePath(relativePath_));
    if (!query_.isEmpty()) url.setQuery(query_);
    QSignalSpy finished(view_.get(), &QWebEngineView::loadFinished);
    view_->load(url);
    if (!finished.wait(20000)) return false;
    if (!finished.first().first().toBool()) return false;
    // The page's scripts have run once orvaneState exists.
    return QTest::qWaitFor(
        [&] { return eval(QStringLiteral("typeof window.orvaneState")).toString() == "function"; },
        10000);
}

bool PageHarness::settle() {
    return QTest::qWaitFor([&] { return gate_->isSettled(); }, 10000);
}

QVariant PageHarness::eval(const QString& script) {
    // Whatever went through the console's bridge runs first.
    settle();
    struct Result {
        bool done = false;
        QVariant value;
    };
    auto result = std::make_shared<Result>();
    page_->runJavaScript(script, [result](const QVariant& v) {
        result->value = v;
        result->done = true;
    });
    if (!QTest::qWaitFor([&] { return result->done; }, 10000)) return QStringLiteral("timeout");
    return result->value;
}

QString PageHarness::call(const QString& function, const QStringList& args) {
    QJsonArray call{function};
    for (const QString& a : args) call.append(a);
    const QString json = QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact));
    const QString script =
        QStringLiteral(
            "(function(){ var c = %1; try { window[c[0]].apply(null, c.slice(1)); "
            "return 'ok'; } catch (e) { return 'threw: ' + e; } })()")
            .arg(json);
    return eval(script).toString();
}

QJsonObject PageHarness::state() {
    const QString json = eval(QStringLiteral("JSON.stringify(window.orvaneState())")).toString();
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QImage PageHarness::screenshot(const QString& name) {
    // Let the compositor paint what the last calls changed; on a slow machine the first frames
    // may still be empty, so grab again until the picture has some detail.
    QTest::qWait(500);
    QImage image;
    // The caller judges the picture; a timeout here just leaves the last grab.
    (void)QTest::qWaitFor(
        [&] {
            image = view_->grab().toImage();
            return colourVariety(image) > kDetailedImage;
        },
        8000);
    image.save(QDir(shotsFolder()).filePath(name + QStringLiteral(".png")));
    return image;
}

QStringList PageHarness::problems() const {
    return page_->problems;
}

QStringList PageHarness::outsideRequests() const {
    return page_->interceptor.outside;
}

QJsonValue at(const QJsonObject& object, const QString& path) {
    QJsonValue v = object;
    for (const QString& key : path.split(QLatin1Char('.'))) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        v = (v.isArray() && isIndex) ? v.toArray().at(index) : v.toObject().value(key);
    }
    return v;
}

int colourVariety(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace orvane::tests
