/*
 * Computes where one child of a row sits, and reads and writes the row's padding as JSON. Nothing
 * is cached: each ChildRect call gathers the active children again, derives the widths and the
 * starting x, then walks the row until it reaches the child asked for. Placing a whole row
 * therefore costs quadratic time in its members.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace kagi {
namespace {

// The children that take part in the row, in sibling order.
std::vector<const RectTransform*> RowMembers(const GameObject& group) {
    std::vector<const RectTransform*> members;
    for (const GameObject* child : group.Children()) {
        if (!child->ActiveSelf()) continue;
        if (const auto* rect = child->GetComponent<RectTransform>()) members.push_back(rect);
    }
    return members;
}

}  // namespace

Rect HorizontalLayoutGroup::ChildRect(const RectTransform& child, const Rect& own) const {
    const Padding& pad = GetPadding();
    const Rect inner{own.x + pad.left, own.y + pad.top, own.w - pad.left - pad.right, own.h - pad.top - pad.bottom};
    const std::vector<const RectTransform*> members = RowMembers(gameObject());
    const float spacing = Spacing();
    // The empty check matters because size() is unsigned: size() - 1 would wrap to a huge count.
    const float gaps = members.empty() ? 0.0f : spacing * static_cast<float>(members.size() - 1);
    const bool expandWidth = ChildForceExpandWidth();
    // With inner.w 320, spacing 10 and three members, gaps is 20 and share is 100, so the children
    // start 0, 110 and 220 from the inner left edge.
    const float share = members.empty() ? 0.0f : (inner.w - gaps) / static_cast<float>(members.size());

    float rowWidth = gaps;
    for (const RectTransform* m : members) rowWidth += expandWidth ? share : m->SizeDelta().x;
    // An expanded row already fills the width, so only a fixed-width row has slack to align. A row
    // wider than inner makes the slack negative, and a nonzero fraction then starts it left of the
    // padding.
    const float startX = inner.x + (expandWidth ? 0.0f : (inner.w - rowWidth) * HorizontalFraction(ChildAlignment()));

    float x = startX;
    for (const RectTransform* m : members) {
        const float width = expandWidth ? share : m->SizeDelta().x;
        if (m == &child) {
            const bool expandHeight = ChildForceExpandHeight();
            const float height = expandHeight ? inner.h : child.SizeDelta().y;
            const float y = inner.y + (expandHeight ? 0.0f : (inner.h - height) * VerticalFraction(ChildAlignment()));
            return {x, y, width, height};
        }
        x += width + spacing;
    }
    // Reached when the child is not a row member, for example while inactive: a zero-size
    // rectangle at the padded corner.
    return {inner.x, inner.y, 0.0f, 0.0f};
}

bool FieldCodec<Padding>::Read(const nlohmann::json& j, Padding& out, BindContext& ctx) {
    if (j.is_object()) {
        // Work on a copy so that absent keys keep their current values and a bad side leaves the
        // caller's padding untouched.
        Padding p = out;
        const std::pair<const char*, float*> sides[] = {{"left", &p.left},
                                                        {"right", &p.right},
                                                        {"top", &p.top},
                                                        {"bottom", &p.bottom}};
        for (const auto& [key, value] : sides) {
            if (!j.contains(key)) continue;
            if (!j[key].is_number()) {
                ctx.Error(std::string("padding ") + key + " must be a number");
                return false;
            }
            *value = j[key].get<float>();
        }
        out = p;
        return true;
    }
    float values[4];
    if (!ReadFloats(j, values, 4, ctx)) return false;
    // Positional: the array order must match the declaration order of Padding's fields.
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

FieldValue FieldCodec<Padding>::Write(const Padding& v) {
    return {nlohmann::json{{"left", v.left}, {"right", v.right}, {"top", v.top}, {"bottom", v.bottom}}};
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalLayoutGroup::spacing_)
        .Field("padding", &HorizontalLayoutGroup::padding_)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment_)
        .Field("childForceExpandWidth", &HorizontalLayoutGroup::forceExpandWidth_)
        .Field("childForceExpandHeight", &HorizontalLayoutGroup::forceExpandHeight_);
}

}  // namespace kagi
