#pragma once
// Line breaking for Japanese text with Latin words mixed in. A line may
// break between any two characters except where the kinsoku rules forbid it:
// closing punctuation, small kana (half-width ones too), iteration marks,
// sound marks, the long-vowel mark, hyphens, exclamation and question marks,
// unit signs (％ ℃ ′ ″) never start a line, opening brackets never end one,
// and a doubled dash (—— or ――) is never split. A run of Latin
// characters (letters, digits and the ASCII punctuation between them) is
// kept whole as a word and breaks at the spaces around it, unless a single
// word is wider than the line, which then breaks where it overflows. Spaces
// never push a line over its width: they stay at the end of the line they
// follow and are neither drawn nor measured there. A line feed always breaks.

#include <string_view>
#include <vector>

#include "engine/text/FontMetrics.h"
#include "engine/text/TextLine.h"

namespace kagi {

class LineBreaker {
public:
    /// Splits `text` into lines no wider than `wrapWidth` pixels wherever the
    /// rules allow; `wrapWidth` <= 0 breaks at line feeds only. Replaces the
    /// contents of `lines` (its capacity is reused) with the ranges and widths
    /// of each line; x and y are left at 0. An empty text gives no line; a
    /// text ending in a line feed ends with an empty line.
    static void Break(std::string_view text, const FontMetrics& metrics, float wrapWidth, std::vector<TextLine>& lines);

    /// True when a line may break between the adjacent characters `before`
    /// and `after` (always true next to a line feed; never inside —— or ――).
    static bool CanBreakBetween(char32_t before, char32_t after);

    /// True for characters that must not start a line (closing punctuation,
    /// small kana, iteration and sound marks, long-vowel mark, wave dashes,
    /// hyphens, ‼ ⁇ ⁉ and the unit signs ％ ℃ ′ ″).
    static bool IsNoBreakBefore(char32_t c);

    /// True for opening brackets and quotes, which must not end a line.
    static bool IsNoBreakAfter(char32_t c);

    /// True for characters that join into an unbreakable Latin word: ASCII
    /// letters, digits and punctuation, and the Latin-1 and Latin Extended-A/B
    /// letters.
    static bool IsWordCharacter(char32_t c);

    /// True for the break-giving space U+0020 (the ideographic space U+3000
    /// is laid out like any other full-width character).
    static bool IsSpace(char32_t c);
};

}  // namespace kagi
