/*
 * Turns each riddle of the world into a RiddleModel that says whether it can be solved and which
 * hot spots must be touched for that. ReadRiddles first fills a list with the plain facts, then
 * picks a reader by type name for each entry. A reader compares what the scene shows with the
 * start values, works out the target setting closest to the start, and hands both to NeedTurned,
 * which records the hot spots of the dials that differ. Problems go to the shared findings on the
 * way, and a reader that cannot go on returns early, leaving the model in the list.
 */
#include "content/RiddleModels.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/EventObject.h"
#include "events/EventPoint.h"
#include "stage/Classroom1RiddleBalls.h"
#include "stage/Classroom1RiddleBookshelf.h"
#include "stage/Classroom1RiddleCabinet.h"
#include "stage/Classroom2RiddleRansel.h"
#include "stage/EventRiddle.h"
#include "stage/EventRiddleSpriteValue.h"
#include "stage/EventRiddleTextValue.h"

namespace kagi {
namespace {

/// What one reader works with: the riddle, its model being filled, and where faults go.
struct RiddleReading {
    // These are references, so a reading must not outlive the stage, the model or the findings,
    // and the list holding the model must not grow while the reading is in use.
    const StageModel& stage;
    RiddleModel& model;
    Findings& findings;

    void Fault(const std::string& field, const std::string& message) const {
        findings.Add(stage.file, model.path, field, message);
    }
    // Only reports. It leaves model.solvable alone, so a reader that returns after this call
    // without reaching NeedTurned keeps the model's initial value.
    void Unsolvable(const std::string& why) const {
        findings.Add(stage.file, model.path, "CorrectValue",
                     "riddle " + model.riddle->gameObject().name + " cannot be solved: " + why);
    }
};

std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    // Cuts by decoded character, not by byte, so a character of three bytes in UTF-8 is one entry
    // and takes one dial.
    for (const Utf8Char& c : Utf8::DecodeAll(text)) out.push_back(text.substr(c.offset, c.size));
    return out;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The hot spots of each of `count` dials, by their Index; a hot spot whose
// Index is no dial is a fault (its touches are ignored).
std::vector<std::vector<int>> DialSpots(const RiddleReading& r, std::size_t count) {
    std::vector<std::vector<int>> dials(count);
    for (const int h : r.stage.HotSpotsOf(*r.model.riddle)) {
        const HotSpot& spot = r.stage.hotSpots[h];
        // The sign is tested first because a negative Index cast to size_t would become a huge
        // number. A dial may end up with several hot spots or with none; NeedTurned deals with
        // both.
        if (spot.index < 0 || static_cast<std::size_t>(spot.index) >= count) {
            r.Fault("EventObjects", "hot spot " + spot.path + " has Index " + std::to_string(spot.index) +
                                        ", but the riddle has " + std::to_string(count) + " dials");
            continue;
        }
        dials[static_cast<std::size_t>(spot.index)].push_back(h);
    }
    return dials;
}

// Start values within each dial's range (limits[i] values); false after reporting.
bool StartValuesInRange(const RiddleReading& r, const std::vector<int>& start, const std::vector<int>& limits) {
    // Goes on after the first bad value so that each one is reported. limits needs an entry for
    // each start value, and a limit of 0 rejects whatever the dial starts at.
    bool fine = true;
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (start[i] >= 0 && start[i] < limits[i]) continue;
        r.Fault("CurrentValues", "dial " + std::to_string(i) + " starts at " + std::to_string(start[i]) +
                                     ", outside its " + std::to_string(limits[i]) + " values");
        fine = false;
    }
    return fine;
}

// Sets the dials the answer `target` needs turned from `start`: those whose
// value differs, or one dial (turned a full round) when none does.
void NeedTurned(const RiddleReading& r, const std::vector<std::vector<int>>& dials, const std::vector<int>& start,
                const std::vector<int>& target) {
    // Each entry of needed is a group of alternatives: a touch on any hot spot of the group turns
    // that dial. With start 1, 2, 3 and target 1, 0, 3 only the hot spots of dial 1 are added.
    // dials and start must be at least as long as target.
    r.model.solvable = true;
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] == start[i]) continue;
        if (dials[i].empty()) {
            r.model.solvable = false;
            r.Unsolvable("dial " + std::to_string(i) + " must turn but has no hot spot");
            continue;
        }
        r.model.needed.push_back(dials[i]);
    }
    // A dial that cannot turn also ends here, so the fallback below is kept for a start that
    // already equals the answer. Its one group then pools the hot spots of all dials.
    if (!r.model.needed.empty() || !r.model.solvable) return;
    std::vector<int> any;
    for (const auto& d : dials) any.insert(any.end(), d.begin(), d.end());
    if (any.empty()) {
        r.model.solvable = false;
        r.Unsolvable("it has no hot spot to touch");
        return;
    }
    r.model.needed.push_back(any);
}

// The dial values whose decimal forms, joined, spell `answer`, each below its
// limit; of several such, the one that turns the fewest dials from `start`.
std::optional<std::vector<int>> SplitDecimal(const std::string& answer, const std::vector<int>& limits,
                                             const std::vector<int>& start) {
    const std::size_t n = limits.size();
    constexpr int NONE = std::numeric_limits<int>::max() / 2;
    // best[i][p]: fewest turned dials for dials i.. spelling answer from position p.
    std::vector<std::vector<int>> best(n + 1, std::vector<int>(answer.size() + 1, NONE));
    std::vector<std::vector<int>> choice(n + 1, std::vector<int>(answer.size() + 1, -1));
    // The table is filled from the last dial back. Success means no dials and no characters left
    // over, so a spare dial or a spare digit both fail.
    best[n][answer.size()] = 0;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t p = 0; p <= answer.size(); ++p) {
            for (int v = 0; v < limits[i]; ++v) {
                const std::string digits = std::to_string(v);
                // Position p may equal the answer's length; the piece compared is then empty and
                // matches no value. Values have no leading zeros, so "05" can be read as 0 and 5
                // but not as a single 5.
                if (answer.compare(p, digits.size(), digits) != 0) continue;
                const std::size_t next = p + digits.size();
                if (next > answer.size() || best[i + 1][next] >= NONE) continue;
                // For the answer "110" with two dials of 12 values starting at 11 and 3, the split
                // 1 and 10 turns two dials, while 11 and 0 turns one, so the result is 11, 0. On a
                // tie the smaller value stays, because only a lower cost replaces it.
                const int cost = best[i + 1][next] + (v != start[i] ? 1 : 0);
                if (cost < best[i][p]) {
                    best[i][p] = cost;
                    choice[i][p] = v;
                }
            }
        }
    }
    if (best[0][0] >= NONE) return std::nullopt;
    std::vector<int> values;
    std::size_t p = 0;
    for (std::size_t i = 0; i < n; ++i) {
        values.push_back(choice[i][p]);
        // Moves on by the width of the chosen value, one place for 7 and two for 11, to reach the
        // position the next dial's choice was stored under.
        p += std::to_string(choice[i][p]).size();
    }
    return values;
}

// Riddles whose value is the decimal dial values joined (pictures, balls, bookshelf).
void SolveDecimal(const RiddleReading& r, const std::vector<int>& start, const std::vector<int>& limits,
                  const std::string& answer) {
    // Hot spots are read before the start values are judged, so a wrong Index is reported even
    // when the start values end the work.
    const auto dials = DialSpots(r, start.size());
    if (!StartValuesInRange(r, start, limits)) return;
    const auto target = SplitDecimal(answer, limits, start);
    if (!target) {
        r.Unsolvable("no setting of its " + std::to_string(start.size()) + " dials spells " + Quoted(answer));
        return;
    }
    NeedTurned(r, dials, start, *target);
}

// --- one reader per riddle class ------------------------------------------

void ReadTextDials(const RiddleReading& r) {
    auto& riddle = static_cast<EventRiddleTextValue&>(*r.model.riddle);
    const auto characters = SplitCharacters(EventRiddleTextValue::CharactersOf(riddle.ValueType, riddle.Numbers,
                                                                               riddle.Alphabet,
                                                                               riddle.OriginalCharacter));
    const std::vector<int>& start = riddle.CurrentValues;
    if (characters.empty()) {
        r.Unsolvable("its dials have no characters");
        return;
    }
    const std::vector<int> limits(start.size(), static_cast<int>(characters.size()));
    // All text dials share one character set, so they have the same limit. The start values must
    // pass the range test before the loop below uses them as indexes into characters.
    const auto dials = DialSpots(r, start.size());
    if (!StartValuesInRange(r, start, limits)) return;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Text* text = i < riddle.CurrentTexts.size() ? riddle.CurrentTexts[i].Get() : nullptr;
        if (text == nullptr) {
            r.Fault("CurrentTexts", "dial " + std::to_string(i) + " has no text to show");
        } else if (text->text != characters[static_cast<std::size_t>(start[i])]) {
            r.Fault("CurrentTexts", "dial " + std::to_string(i) + " shows " + Quoted(text->text) + " but starts at " +
                                        Quoted(characters[static_cast<std::size_t>(start[i])]));
        }
    }
    const auto answer = SplitCharacters(riddle.CorrectValue);
    if (answer.size() != start.size()) {
        r.Unsolvable(std::to_string(start.size()) + " dials cannot spell " + Quoted(riddle.CorrectValue));
        return;
    }
    std::vector<int> target;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        int value = -1;
        for (std::size_t v = 0; v < characters.size(); ++v) {
            if (characters[v] != answer[i]) continue;
            // The first match is taken unless a later one is the dial's own start value. With the
            // characters A, B, A and the answer A, a dial starting at 2 keeps 2 and need not turn,
            // while one starting at 1 gets 0.
            if (value < 0 || static_cast<int>(v) == start[i]) value = static_cast<int>(v);
        }
        if (value < 0) {
            r.Unsolvable("its dials have no " + Quoted(answer[i]));
            return;
        }
        target.push_back(value);
    }
    NeedTurned(r, dials, start, target);
}

void ReadPictureDials(const RiddleReading& r) {
    auto& riddle = static_cast<EventRiddleSpriteValue&>(*r.model.riddle);
    const std::vector<int>& start = riddle.CurrentValues;
    const int pictures = static_cast<int>(riddle.Sprites.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Image* image = i < riddle.Images.size() ? riddle.Images[i].Get() : nullptr;
        if (image == nullptr) {
            // A wrong or absent picture is reported without stopping, since the answer depends on
            // the values alone. An out-of-range start is passed over here and reported by
            // SolveDecimal.
            r.Fault("Images", "dial " + std::to_string(i) + " has no image to show");
        } else if (start[i] >= 0 && start[i] < pictures &&
                   image->sprite.path != riddle.Sprites[static_cast<std::size_t>(start[i])].path) {
            r.Fault("Images", "dial " + std::to_string(i) + " shows " + Quoted(image->sprite.path) + " but starts at " +
                                  Quoted(riddle.Sprites[static_cast<std::size_t>(start[i])].path));
        }
    }
    SolveDecimal(r, start, std::vector<int>(start.size(), pictures), riddle.CorrectValue);
}

bool SameColor(const Color& a, const Color& b) {
    // Half a step of an 8-bit channel: float rounding passes, but 127 and 128 of 255 count as
    // different.
    constexpr float EPSILON = 0.5f / 255.0f;
    return std::fabs(a.r - b.r) < EPSILON && std::fabs(a.g - b.g) < EPSILON && std::fabs(a.b - b.b) < EPSILON &&
           std::fabs(a.a - b.a) < EPSILON;
}

void ReadBalls(const RiddleReading& r) {
    auto& riddle = static_cast<Classroom1RiddleBalls&>(*r.model.riddle);
    const std::vector<int>& start = riddle.CurrentValues;
    std::vector<int> limits;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const bool picture = static_cast<int>(i) < Classroom1RiddleBalls::PICTURE_DIALS;
        // Limits differ by dial: the leading picture dials run through Sprites and the rest
        // through Colors, so the two lists may have different lengths.
        limits.push_back(static_cast<int>(picture ? riddle.Sprites.size() : riddle.Colors.size()));
        const Image* image = i < riddle.Images.size() ? riddle.Images[i].Get() : nullptr;
        // A negative start wraps to a huge number here, so v may be used only in the branches
        // after the range test.
        const std::size_t v = static_cast<std::size_t>(start[i]);
        if (image == nullptr) {
            r.Fault("Images", "dial " + std::to_string(i) + " has no image to show");
        } else if (start[i] < 0 || start[i] >= limits[i]) {
            // reported with the values below
        } else if (picture && image->sprite.path != riddle.Sprites[v].path) {
            r.Fault("Images", "ball " + std::to_string(i) + " shows " + Quoted(image->sprite.path) + " but starts at " +
                                  Quoted(riddle.Sprites[v].path));
        } else if (!picture && !SameColor(image->color, riddle.Colors[v])) {
            r.Fault("Images", "ball " + std::to_string(i) + " is not tinted in its start colour " + std::to_string(v));
        }
    }
    SolveDecimal(r, start, limits, riddle.CorrectValue);
}

void ReadBookshelf(const RiddleReading& r) {
    auto& riddle = static_cast<Classroom1RiddleBookshelf&>(*r.model.riddle);
    const std::vector<int>& start = riddle.CurrentValues;
    constexpr int POSITIONS = Classroom1RiddleBookshelf::DivideValue;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const GameObject* object = i < riddle.RotateObjects.size() ? riddle.RotateObjects[i].Get() : nullptr;
        if (object == nullptr) {
            r.Fault("RotateObjects", "dial " + std::to_string(i) + " has no object to turn");
            continue;
        }
        const double want = start[i] * 360.0 / POSITIONS;
        // The inner fmod can be negative, so a full turn is added and reduced again, giving a
        // value from 0 up to 360. An object at 359.8 that should be at 0 gives 359.8, which the
        // next line takes as 0.2 the other way round. An object at -90 matches one wanted at 270.
        const double turned = std::fmod(std::fmod(object->transform.localEulerAngles.z - want, 360.0) + 360.0, 360.0);
        if (std::min(turned, 360.0 - turned) > 0.5) {
            r.Fault("RotateObjects", "dial " + std::to_string(i) + " is turned " +
                                         std::to_string(static_cast<int>(object->transform.localEulerAngles.z)) +
                                         " degrees but starts at " + std::to_string(static_cast<int>(want)));
        }
    }
    SolveDecimal(r, start, std::vector<int>(start.size(), POSITIONS), riddle.CorrectValue);
}

void ReadCabinet(const RiddleReading& r) {
    auto& riddle = static_cast<Classroom1RiddleCabinet&>(*r.model.riddle);
    const std::vector<int>& start = riddle.CurrentValues;
    constexpr int NUMERALS = Classroom1RiddleCabinet::VALUE_COUNT;
    const auto dials = DialSpots(r, start.size());
    if (!StartValuesInRange(r, start, std::vector<int>(start.size(), NUMERALS))) return;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const Text* text = i < riddle.Texts.size() ? riddle.Texts[i].Get() : nullptr;
        const std::string want = Classroom1RiddleCabinet::Numeral(start[i]);
        if (text == nullptr) r.Fault("Texts", "dial " + std::to_string(i) + " has no text to show");
        else if (text->text != want) {
            r.Fault("Texts",
                    "dial " + std::to_string(i) + " shows " + Quoted(text->text) + " but starts at " + Quoted(want));
        }
    }
    // Dials that no pattern covers keep their start value and so are not asked to turn.
    std::vector<int> target = start;
    for (std::size_t k = 0; k < riddle.CorrectPatterns.size(); ++k) {
        const std::string& pattern = riddle.CorrectPatterns[k];
        const bool digits = pattern.size() == 2 && pattern[0] >= '0' && pattern[0] < '0' + NUMERALS &&
                            pattern[1] >= '0' && pattern[1] < '0' + NUMERALS;
        // Pattern k belongs to dials 2k and 2k + 1, so pattern 1 needs dials 2 and 3 to exist.
        if (!digits || 2 * k + 1 >= start.size()) {
            r.Unsolvable("pattern " + std::to_string(k) + " " + Quoted(pattern) +
                         (digits ? " has no pair of dials" : " is not two digits from 0 to 3"));
            return;
        }
        const int a = pattern[0] - '0';
        const int b = pattern[1] - '0';
        // A pair may show its two digits in either order, and the order that turns fewer dials is
        // taken. With the start 2, 1 and the pattern "12", straight is 2 and crossed is 0, so the
        // target stays 2, 1. A tie goes to the order as written.
        const int straight = (start[2 * k] != a) + (start[2 * k + 1] != b);
        const int crossed = (start[2 * k] != b) + (start[2 * k + 1] != a);
        target[2 * k] = straight <= crossed ? a : b;
        target[2 * k + 1] = straight <= crossed ? b : a;
    }
    NeedTurned(r, dials, start, target);
}

using Dials = std::vector<std::vector<int>>;

// Each touch of block i flips the blocks of the mask it returns at i: the
// block itself and the blocks it names.
std::vector<unsigned> RanselPresses(const RiddleReading& r, const Classroom2RiddleRansel& riddle, std::size_t n) {
    std::vector<unsigned> presses(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        presses[i] = 1u << i;
        if (i >= riddle.RelatedBlockIndexes.size()) continue;
        for (const int j : riddle.RelatedBlockIndexes[i]) {
            // Exclusive or makes a second flip undo the first: a block that names itself cancels
            // its own bit, and one named twice is left as it was. Block 0 naming 1 and 3 gives
            // binary 1011.
            if (j >= 0 && static_cast<std::size_t>(j) < n) presses[i] ^= 1u << j;
            else r.Fault("RelatedBlockIndexes", "block " + std::to_string(i) + " names block " + std::to_string(j));
        }
    }
    return presses;
}

// True when a hot spot of the blocks lies in the riddle's own view, whose
// opening shows every block again.
bool RanselResets(const RiddleReading& r, const Dials& dials) {
    for (const auto& d : dials) {
        for (const int h : d) {
            const int view = r.stage.hotSpots[h].view;
            if (view >= 0 && r.stage.views[view].name == Classroom2RiddleRansel::RIDDLE_VIEW_NAME) return true;
        }
    }
    return false;
}

// The blocks as masks (bit i for block i, set for hidden).
struct RanselMasks {
    unsigned start = 0;        ///< hidden at the start
    unsigned target = 0;       ///< hidden in the answer
    unsigned fixedHidden = 0;  ///< missing blocks, which always read hidden
};

// Blocks start all shown where opening the riddle's view resets them, else
// as the scene data shows them.
RanselMasks ReadRanselMasks(const Classroom2RiddleRansel& riddle, const std::string& answer, bool resets) {
    RanselMasks masks;
    // The answer must be as long as RanselBlocks, which ReadRansel tests first. A missing block
    // goes into fixedHidden and not into start, because no touch can change how it reads.
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const GameObject* block = riddle.RanselBlocks[i].Get();
        if (block == nullptr) masks.fixedHidden |= 1u << i;
        else if (!resets && !block->ActiveSelf()) masks.start |= 1u << i;
        if (answer[i] == '1') masks.target |= 1u << i;
    }
    return masks;
}

// The fewest blocks to touch (a mask) to turn the start into the target,
// touching only blocks that have a hot spot; -1 when no set of touches does.
int FewestTouches(const std::vector<unsigned>& presses, const Dials& dials, const RanselMasks& masks) {
    const std::size_t n = presses.size();
    int best = -1;
    // Touches are flips, so their order does not matter and touching a block twice does nothing;
    // trying each subset once covers every way to play. The work doubles with each block, hence
    // the limit in ReadRansel.
    for (unsigned set = 0; set < (1u << n); ++set) {
        unsigned value = masks.start;
        bool usable = true;
        for (std::size_t i = 0; i < n; ++i) {
            if ((set >> i & 1u) == 0) continue;
            usable = usable && !dials[i].empty();
            value ^= presses[i];
        }
        // Missing blocks are forced to hidden after the flips. With presses 011, 111 and 110,
        // nothing hidden at the start and the target 101, only blocks 0 and 2 together fit, as 011
        // xor 110 is 101, and the mask returned is 5.
        if (!usable || (value | masks.fixedHidden) != masks.target) continue;
        // A result of 0 is valid and means the start already shows the answer, so only a negative
        // best stands for none found.
        if (best < 0 || __builtin_popcount(set) < __builtin_popcount(static_cast<unsigned>(best))) {
            best = static_cast<int>(set);
        }
    }
    return best;
}

void ReadRansel(const RiddleReading& r) {
    auto& riddle = static_cast<Classroom2RiddleRansel&>(*r.model.riddle);
    const std::size_t n = riddle.RanselBlocks.size();
    const Dials dials = DialSpots(r, n);
    const std::string& answer = riddle.CorrectValue;
    if (answer.size() != n || answer.find_first_not_of("01") != std::string::npos) {
        r.Unsolvable(std::to_string(n) + " blocks cannot show " + Quoted(answer));
        return;
    }
    // This must come before the masks are built: they shift by the block number, and the search
    // visits 2 to the power n sets, about a million for 20 blocks.
    if (n > 20) {
        r.Fault("RanselBlocks", "more blocks than the check can search (20)");
        return;
    }
    const std::vector<unsigned> presses = RanselPresses(r, riddle, n);
    const RanselMasks masks = ReadRanselMasks(riddle, answer, RanselResets(r, dials));
    // A missing block always reads hidden, so an answer with 0 in its place is out of reach
    // whatever is touched.
    if ((masks.fixedHidden & ~masks.target) != 0) {
        r.Unsolvable("a block it must show is missing");
        return;
    }
    const int best = FewestTouches(presses, dials, masks);
    if (best < 0) {
        r.Unsolvable("no touches of its blocks' hot spots show " + Quoted(answer));
        return;
    }
    // Recasts the touched blocks as dials that go from 0 to 1, so that NeedTurned picks exactly
    // those. A best of 5 with three blocks gives 1, 0, 1 and adds the hot spots of blocks 0 and 2.
    std::vector<int> wanted(n, 0);
    for (std::size_t i = 0; i < n; ++i) wanted[i] = (static_cast<unsigned>(best) >> i) & 1u;
    NeedTurned(r, dials, std::vector<int>(n, 0), wanted);
}

using RiddleReader = void (*)(const RiddleReading&);

// The readers, by registered type name. A new riddle class goes here.
const std::map<std::string, RiddleReader>& Readers() {
    // The readers cast the riddle without a check, so each key must be the type name of the very
    // class its reader casts to.
    static const std::map<std::string, RiddleReader> readers = {
        {"EventRiddleTextValue", &ReadTextDials},  {"EventRiddleSpriteValue", &ReadPictureDials},
        {"Classroom1RiddleBalls", &ReadBalls},     {"Classroom1RiddleBookshelf", &ReadBookshelf},
        {"Classroom1RiddleCabinet", &ReadCabinet}, {"Classroom2RiddleRansel", &ReadRansel},
    };
    return readers;
}

}  // namespace

std::vector<RiddleModel> ReadRiddles(World& world, const StageModel& stage, Findings& findings) {
    std::vector<RiddleModel> riddles;
    // The list is completed before any reader runs, because the readings below refer to its
    // elements and a later push_back could move them. The models point to riddles owned by the
    // world, so they must not be used after it is gone.
    for (EventRiddle* riddle : world.FindAll<EventRiddle>()) {
        RiddleModel model;
        model.riddle = riddle;
        model.path = riddle->gameObject().Path();
        model.type = riddle->TypeName();
        model.require = stage.EventsOf(riddle->RequireEvent);
        model.enabled = riddle->Enabled();
        riddles.push_back(std::move(model));
    }
    for (RiddleModel& model : riddles) {
        const RiddleReading reading{stage, model, findings};
        const auto reader = Readers().find(model.type);
        if (reader == Readers().end()) {
            // The model stays in the result with just the facts from the first loop, and the test
            // for a switched-off riddle is skipped.
            reading.Fault("", "riddle class " + model.type + " has no model in the content check");
            continue;
        }
        reader->second(reading);
        // A switched-off riddle is still read in full, so faults in its dials are reported along
        // with this one.
        if (!model.enabled) reading.Fault("", "the riddle is switched off in the scene data: it never turns");
    }
    return riddles;
}

}  // namespace kagi
