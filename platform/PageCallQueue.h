#pragma once
// The calls waiting for one cockpit page, merged so that the page can never fall
// behind the telemetry: however fast calls come, what waits is at most one call of
// each instrument function, the track points the map has not drawn yet, and a reset.
//
// What a call does to its page decides how it merges (the table is in the .cpp,
// read from the pages' own functions under tweb/):
//   - a state call sets what an instrument, panel text, colour or icon shows; a
//     newer call of the same function replaces the waiting one, in its place, so
//     only the newest value is sent;
//   - an additive call adds to what the page shows (a point of the map's track);
//     it keeps its order and is never dropped. A function the table does not know
//     is kept the same way;
//   - a reset empties the page: what waits before it would be undone by it, so it
//     is dropped, and the reset goes first.

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvane {

// One call of a page function: its name and its text arguments.
struct PageCall {
    QString name;
    QStringList arguments;
};

class PageCallQueue {
public:
    enum class Kind { State, Additive, Reset };

    // How a call of the function merges with those that wait.
    static Kind kindOf(const QString& function);

    void add(PageCall call);
    // Everything waiting, in the order it is to run; the queue is left empty.
    QVector<PageCall> takeAll();
    void clear() { waiting_.clear(); }
    bool isEmpty() const { return waiting_.isEmpty(); }
    const QVector<PageCall>& waiting() const { return waiting_; }

private:
    QVector<PageCall> waiting_;
};

}  // namespace orvane
