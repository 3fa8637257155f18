#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace kit {

// A regular expression (Perl syntax, Unicode properties) whose every match ends within a fixed budget of
// work, however the pattern is written: nested repeats, look-arounds, back-references and settings inside
// the pattern such as (*LIMIT_MATCH=...) cannot make it take longer. Work is counted as the matcher goes:
// a fixed charge for each pattern item it tries, the characters it moves over between items, and for a
// back-reference the longest text captured so far (what comparing it may cost). A match that runs out of
// budget is no match. Compile once, match often.
class BoundedRegex {
public:
    // Units of work one match may use: about 20 ms of the slowest pattern known on a 32,767-character
    // text, while a field rule on a typed value uses a few hundred.
    static constexpr qint64 defaultBudget = 4'000'000;

    struct Match {
        bool found = false;
        bool overBudget = false; // gave up: counts as no match
        qint64 work = 0;
    };

    // An empty pattern is one that does not compile.
    explicit BoundedRegex(const QString &pattern);
    ~BoundedRegex();
    BoundedRegex(BoundedRegex &&) noexcept;
    BoundedRegex &operator=(BoundedRegex &&) noexcept;

    bool isValid() const { return m_compiled != nullptr; }
    const QString &pattern() const { return m_pattern; }

    // Searches the whole subject; an invalid pattern or text that is not valid UTF-16 finds nothing.
    Match match(QStringView subject, qint64 budget = defaultBudget) const;

private:
    struct Compiled;
    QString m_pattern;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace kit
