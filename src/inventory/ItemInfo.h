#pragma once
// What an item's close-up template says of the item beyond its picture: a
// one-line description, shown under the item's name in the close-up when
// the close-up has a label for it. Sits on the template's root object;
// optional (a template without it has no description).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace kagi {

class ItemInfo : public Component {
public:
    /// One line about the item ("のりでしっかり閉じてある。"). Scene data; empty on creation.
    std::string Description;

    static void Describe(TypeBuilder<ItemInfo>& t) { t.Field("Description", &ItemInfo::Description); }
};

}  // namespace kagi
