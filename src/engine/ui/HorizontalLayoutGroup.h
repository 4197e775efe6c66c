#pragma once
// Lays its children out in a row, left to right in sibling order, inside its
// own rectangle less the padding: button rows. Only active children with a
// RectTransform take part; their anchors and offsets are ignored while they
// are in the row.
//
// Widths: with childForceExpandWidth every child gets an equal share of the
// row (less the spacing); otherwise each keeps its sizeDelta.x and the row is
// placed by childAlignment. Heights: with childForceExpandHeight every child
// fills the padded height; otherwise each keeps its sizeDelta.y, placed
// vertically by childAlignment.

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilderFwd.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutField.h"

namespace kagi {

/// Space kept free inside a rectangle, canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    friend bool operator==(const Padding&, const Padding&) = default;
};

class RectTransform;

class HorizontalLayoutGroup : public Component {
public:
    /// Settings and their setters: spacing (canvas units, default 0), padding
    /// (default none), childAlignment (default UpperLeft), force expand width
    /// and height (default on).
    float Spacing() const { return spacing_.Get(); }
    const Padding& GetPadding() const { return padding_.Get(); }
    TextAnchor ChildAlignment() const { return childAlignment_.Get(); }
    bool ChildForceExpandWidth() const { return forceExpandWidth_.Get(); }
    bool ChildForceExpandHeight() const { return forceExpandHeight_.Get(); }
    void SetSpacing(float units) { spacing_.Set(units); }
    void SetPadding(const Padding& p) { padding_.Set(p); }
    void SetChildAlignment(TextAnchor a) { childAlignment_.Set(a); }
    void SetChildForceExpandWidth(bool on) { forceExpandWidth_.Set(on); }
    void SetChildForceExpandHeight(bool on) { forceExpandHeight_.Set(on); }

    /// Rectangle of `child` (a laid-out child of this group) given the
    /// group's own rectangle `own`, canvas units.
    Rect ChildRect(const RectTransform& child, const Rect& own) const;

    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t);

private:
    LayoutField<float> spacing_{0.0f};  ///< canvas units between children
    LayoutField<Padding> padding_{};
    LayoutField<TextAnchor> childAlignment_{TextAnchor::UpperLeft};
    LayoutField<bool> forceExpandWidth_{true};
    LayoutField<bool> forceExpandHeight_{true};
};

template <>
struct FieldCodec<Padding> {
    /// [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
    static bool Read(const nlohmann::json& j, Padding& out, BindContext& ctx);
    static FieldValue Write(const Padding& v);
};

}  // namespace kagi
