#pragma once
// Loads one cockpit page from the build's bin/tweb into a real Qt WebEngine view and drives it
// the way the console does: global functions called with JSON-encoded text arguments.

#include <QImage>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

namespace orvane {
class ScriptGate;
}

namespace orvane::tests {

class RecordingPage;

class PageHarness {
public:
    enum class Remote { Blocked, Allowed };
    PageHarness(const QString& relativePath, QSize size, const QString& query = {},
                Remote remote = Remote::Blocked);
    ~PageHarness();

    // True once the page has loaded (waits up to 20 s).
    bool load();
    // Waits until the page has run every call sent through the bridge (up to 10 s).
    bool settle();
    // Runs a script, after every call sent through the bridge, and waits for its result.
    QVariant eval(const QString& script);
    // Calls the page's global function with text arguments; "ok" when nothing was thrown,
    // otherwise what was.
    QString call(const QString& function, const QStringList& args = {});
    // window.orvaneState() as an object.
    QJsonObject state();
    // Waits for a few frames, then grabs the view and saves it as NAME.png in the shots folder.
    QImage screenshot(const QString& name);
    // Console messages of warning or error level the page produced so far.
    QStringList problems() const;
    // Every address the page asked for that is not one of its own files.
    QStringList outsideRequests() const;

    // The console's bridge to this page, created before the page loads as the console does.
    ScriptGate& gate() { return *gate_; }

    static QString tweb();
    static QString shotsFolder();

private:
    QString relativePath_;
    QString query_;
    std::unique_ptr<QWebEngineView> view_;
    QWebEngineProfile* profile_ = nullptr;
    RecordingPage* page_ = nullptr;
    ScriptGate* gate_ = nullptr;
};

// The three cockpit pages at the console's pane sizes, each with its own bridge, for
// tests that drive the pages by name: "map", "sixpack" or "gauge".
struct CockpitPageSet {
    PageHarness map{QStringLiteral("map.html"), QSize(506, 487)};
    PageHarness sixPack{QStringLiteral("sixPack/sixPack.html"), QSize(629, 205)};
    PageHarness gauge{QStringLiteral("gauge/orvane/gauge.html"), QSize(506, 217)};

    bool load() { return map.load() && sixPack.load() && gauge.load(); }
    PageHarness& page(const QString& name) {
        return name == QLatin1String("map")       ? map
               : name == QLatin1String("sixpack") ? sixPack
                                                  : gauge;
    }
    // The call that resets the named page.
    static QString resetCall(const QString& name) {
        return name == QLatin1String("map")       ? QStringLiteral("reset_map()")
               : name == QLatin1String("sixpack") ? QStringLiteral("reset_six_pack()")
                                                  : QStringLiteral("reset_gauge()");
    }
    // Console warnings and errors of all three pages so far.
    QStringList problems() const { return map.problems() + sixPack.problems() + gauge.problems(); }
};

// A value from a nested state object: "values.ias", "drawn.aircraft.0" (array index).
QJsonValue at(const QJsonObject& object, const QString& path);

// A rendered instrument page holds far more colours than this; a blank one far fewer.
constexpr int kDetailedImage = 50;

// How many distinct colours a coarse sampling of the image holds: a blank or failed render
// has only a handful.
int colourVariety(const QImage& image);

}  // namespace orvane::tests
