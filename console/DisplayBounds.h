#pragma once
// How much of a text the main window's widgets show. Messages are decoded whole;
// only what reaches the screen is bounded, so that one long or hostile message
// can neither hold the window for seconds while it is laid out nor fill memory.

#include <QString>

namespace orvane::display {

// Lines the message log keeps; the oldest go first.
constexpr int kMaxLogLines = 10000;
// Characters of one log line shown in full; a longer line is cut.
constexpr qsizetype kMaxLogLineChars = 2000;
// Characters of one grid cell; more than any column can show.
constexpr qsizetype kMaxCellChars = 48;

// The line as the log shows it: one line, whatever the text holds. Line feeds,
// carriage returns and tabs are shown as \n, \r and \t, every other control
// character, the line and paragraph separators and the bidirectional controls
// as <U+XXXX>, so that a received text can neither start a line of its own nor
// reverse what follows. Whole up to kMaxLogLineChars characters (escapes
// counted as shown), otherwise its start and a marker saying how long the text was.
QString logLine(const QString& text);

// The text as a grid cell shows it: without control, format or separator
// characters, and cut to kMaxCellChars with an ellipsis at the end.
QString cellText(const QString& text);

}  // namespace orvane::display
