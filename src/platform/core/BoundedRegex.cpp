#include "BoundedRegex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <vector>

namespace kit {
namespace {
// What trying one pattern item costs beside the characters it moves over, in those characters' units: the
// matcher's own bookkeeping per item is about sixteen times a character's.
constexpr qint64 itemCharge = 16;
// The matcher's memory for one match, in KiB; a match that needs more is no match.
constexpr uint32_t heapLimitKiB = 64 * 1024;

// Offsets in the pattern where a back-reference starts: \1 to \9 (and longer numbers), \g..., \k... and
// (?P=name). Counting a subroutine call written \g<...> as one as well only charges a little more.
std::vector<bool> backReferenceStarts(const QString &pattern) {
    std::vector<bool> starts(size_t(pattern.size()), false);
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern.at(i) == u'\\') {
            const QChar next = pattern.at(i + 1);
            starts[size_t(i)] = (next >= u'1' && next <= u'9') || next == u'g' || next == u'k';
            ++i; // the escaped character is no start of its own
        } else if (QStringView(pattern).mid(i, 4) == u"(?P=") {
            starts[size_t(i)] = true;
        }
    }
    return starts;
}

struct MatchState {
    const std::vector<bool> *backReferenceStarts = nullptr;
    qint64 budget = 0;
    qint64 work = 0;
    PCRE2_SIZE lastPosition = 0;
};

// Comparing a back-reference costs up to the length of what it refers to: the longest capture so far.
qint64 longestCapture(const pcre2_callout_block *block) {
    qint64 longest = 0;
    for (uint32_t group = 1; group < block->capture_top; ++group) {
        const PCRE2_SIZE start = block->offset_vector[2 * group];
        const PCRE2_SIZE end = block->offset_vector[2 * group + 1];
        if (start != PCRE2_UNSET && end != PCRE2_UNSET && end > start)
            longest = qMax(longest, qint64(end - start));
    }
    return longest;
}

// Called before every item the matcher tries (the pattern is compiled with automatic callouts).
int chargeWork(pcre2_callout_block *block, void *data) {
    auto *state = static_cast<MatchState *>(data);
    const PCRE2_SIZE position = block->current_position;
    const PCRE2_SIZE moved =
        position > state->lastPosition ? position - state->lastPosition : state->lastPosition - position;
    state->lastPosition = position;
    state->work += itemCharge + qint64(moved);
    const size_t item = block->pattern_position;
    if (item < state->backReferenceStarts->size() && (*state->backReferenceStarts)[item])
        state->work += longestCapture(block);
    return state->work > state->budget ? PCRE2_ERROR_CALLOUT : 0;
}

bool isLimit(int result) {
    return result == PCRE2_ERROR_CALLOUT || result == PCRE2_ERROR_MATCHLIMIT ||
           result == PCRE2_ERROR_HEAPLIMIT || result == PCRE2_ERROR_DEPTHLIMIT ||
           result == PCRE2_ERROR_NOMEMORY;
}
} // namespace

struct BoundedRegex::Compiled {
    pcre2_code *code = nullptr;
    std::vector<bool> backReferenceStarts;
    ~Compiled() { pcre2_code_free(code); }
};

BoundedRegex::BoundedRegex(const QString &pattern) : m_pattern(pattern) {
    if (pattern.isEmpty())
        return;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // Interpreted, never compiled to machine code: the callouts must see every step.
    pcre2_code *code = pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
        PCRE2_UTF | PCRE2_UCP | PCRE2_AUTO_CALLOUT | PCRE2_NEVER_BACKSLASH_C, &error, &errorOffset, nullptr);
    if (!code)
        return;
    m_compiled = std::make_unique<Compiled>();
    m_compiled->code = code;
    m_compiled->backReferenceStarts = backReferenceStarts(pattern);
}

BoundedRegex::~BoundedRegex() = default;
BoundedRegex::BoundedRegex(BoundedRegex &&) noexcept = default;
BoundedRegex &BoundedRegex::operator=(BoundedRegex &&) noexcept = default;

BoundedRegex::Match BoundedRegex::match(QStringView subject, qint64 budget) const {
    Match result;
    if (!m_compiled)
        return result;
    MatchState state;
    state.backReferenceStarts = &m_compiled->backReferenceStarts;
    state.budget = budget;
    pcre2_match_context *context = pcre2_match_context_create(nullptr);
    pcre2_match_data *data = pcre2_match_data_create_from_pattern(m_compiled->code, nullptr);
    if (!context || !data) {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        return result;
    }
    pcre2_set_callout(context, chargeWork, &state);
    pcre2_set_heap_limit(context, heapLimitKiB);
    static const char16_t empty[] = u"";
    const char16_t *text = subject.isNull() ? empty : subject.utf16();
    const int matched = pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(text),
                                    PCRE2_SIZE(subject.size()), 0, 0, data, context);
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    result.found = matched >= 0;
    result.overBudget = isLimit(matched);
    result.work = state.work;
    return result;
}

} // namespace kit
