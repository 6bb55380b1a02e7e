/*
 * Registers the layout overrides as plain fields under their serialised names; writes to them pass
 * no setter, so the layout pass notices them through LayoutFieldsHash.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/ComponentRegistry.h"

namespace Platform {

void LayoutElement::DescribeType(ComponentTypeBuilder<LayoutElement>& t) {
    using L = LayoutElement;
    t.Field("ignoreLayout", &L::ignoreLayout);
    t.Field("minWidth", &L::minWidth);
    t.Field("minHeight", &L::minHeight);
    t.Field("preferredWidth", &L::preferredWidth);
    t.Field("preferredHeight", &L::preferredHeight);
    t.Field("flexibleWidth", &L::flexibleWidth);
    t.Field("flexibleHeight", &L::flexibleHeight);
}

}  // namespace Platform
