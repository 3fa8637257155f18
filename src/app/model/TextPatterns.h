#pragma once

#include <QString>
#include <optional>

// True when the pattern compiles and finds a match anywhere in the subject; the empty pattern never matches.
// Every match ends within a fixed budget of work (kit::BoundedRegex): one that would take longer, however
// the pattern is written, is no match.
bool matchesRegex(const QString &pattern, const QString &subject);

// Drops `dropStart` characters at the start and `dropEnd` at the end (user-perceived characters). Negative
// counts count as 0; counts that overlap give the empty text.
QString substringByOffsets(const QString &text, int dropStart, int dropEnd);
// The number of user-perceived characters, counted as substringByOffsets counts them: an emoji, a combined
// letter or an ideograph outside the basic plane is one.
qsizetype characterCount(const QString &text);
// "_json:" followed by an object keyed by language number ("1" English, "2" Chinese, "3" Thai): the Chinese
// text.
std::optional<QString> localizedJSONText(const QString &text);
