/*
 * Factory functions for SensorProperty nodes. Each one starts from the shared node helper, which
 * sets kind, editable flag, tag and caption, then adds the functions and extras that its kind
 * uses. Groups and read-only rows get editable 0; all other builders get 1. integer and real reuse
 * their read-only builders and then turn on editing, attach the setter and record the range.
 * setValue and find are the two operations on a built node.
 */
#include "radio/params/SensorProperty.h"

#include <utility>

namespace {
// Starts from a default-constructed node, so every field not set here keeps its header default
// (expanded 1, enabled 1, grey colour, decimals 1).
SensorProperty node(SensorProperty::Kind kind, int editable, const QString &tag,
                    const QString &caption)
{
    SensorProperty property;
    property.kind = kind;
    property.editable = editable;
    property.tag = tag;
    property.caption = caption;
    return property;
}
} // namespace

// Children are moved in. Tags are not checked for uniqueness; find returns the first match in
// pre-order.
SensorProperty SensorProperty::group(const QString &tag, const QString &caption,
                                     std::vector<SensorProperty> children)
{
    SensorProperty property = node(Group, 0, tag, caption);
    property.children = std::move(children);
    return property;
}

SensorProperty SensorProperty::readOnlyString(const QString &tag, const QString &caption,
                                              Getter getter)
{
    SensorProperty property = node(String, 0, tag, caption);
    property.getter = std::move(getter);
    return property;
}

SensorProperty SensorProperty::string(const QString &tag, const QString &caption, Getter getter,
                                      Setter setter)
{
    SensorProperty property = node(String, 1, tag, caption);
    property.getter = std::move(getter);
    property.setter = std::move(setter);
    return property;
}

SensorProperty SensorProperty::readOnlyEnumeration(const QString &tag, const QString &caption,
                                                   Getter getter, CaptionsGetter captionsGetter)
{
    SensorProperty property = node(Enumeration, 0, tag, caption);
    property.getter = std::move(getter);
    property.captionsGetter = std::move(captionsGetter);
    return property;
}

// Wraps a copy of the list in a lambda, so both overloads fill captionsGetter. This version fixes
// the captions at build time, while the other can compute them on each read.
SensorProperty SensorProperty::readOnlyEnumeration(const QString &tag, const QString &caption,
                                                   Getter getter, const QStringList &captions)
{
    return readOnlyEnumeration(tag, caption, std::move(getter), [captions] { return captions; });
}

// Alongside the captions, valuesGetter supplies the list of values the editor can offer.
SensorProperty SensorProperty::enumeration(const QString &tag, const QString &caption,
                                           Getter getter, Setter setter,
                                           CaptionsGetter captionsGetter, ValuesGetter valuesGetter)
{
    SensorProperty property = node(Enumeration, 1, tag, caption);
    property.getter = std::move(getter);
    property.setter = std::move(setter);
    property.captionsGetter = std::move(captionsGetter);
    property.valuesGetter = std::move(valuesGetter);
    return property;
}

SensorProperty SensorProperty::readOnlyInteger(const QString &tag, const QString &caption,
                                               const QString &suffix, Getter getter)
{
    SensorProperty property = node(Integer, 0, tag, caption);
    property.suffix = suffix;
    property.getter = std::move(getter);
    return property;
}

// minimum and maximum are only recorded; nothing here clamps, and the setter receives values as
// given.
SensorProperty SensorProperty::integer(const QString &tag, const QString &caption,
                                       const QString &suffix, Getter getter, Setter setter,
                                       double minimum, double maximum)
{
    SensorProperty property = readOnlyInteger(tag, caption, suffix, std::move(getter));
    property.editable = 1;
    property.setter = std::move(setter);
    property.minimum = minimum;
    property.maximum = maximum;
    return property;
}

// Always editable 1, even with an empty setter; per the header, that case shows a disabled row.
// The callers shown pass the label for false first.
SensorProperty SensorProperty::boolean(const QString &tag, const QString &caption, Getter getter,
                                       Setter setter, const QStringList &captions)
{
    SensorProperty property = node(Boolean, 1, tag, caption);
    property.getter = std::move(getter);
    property.setter = std::move(setter);
    property.captions = captions;
    return property;
}

SensorProperty SensorProperty::readOnlyReal(const QString &tag, const QString &caption,
                                            const QString &suffix, Getter getter)
{
    SensorProperty property = node(Double, 0, tag, caption);
    property.suffix = suffix;
    property.getter = std::move(getter);
    return property;
}

SensorProperty SensorProperty::real(const QString &tag, const QString &caption,
                                    const QString &suffix, Getter getter, Setter setter,
                                    double minimum, double maximum)
{
    SensorProperty property = readOnlyReal(tag, caption, suffix, std::move(getter));
    property.editable = 1;
    property.setter = std::move(setter);
    property.minimum = minimum;
    property.maximum = maximum;
    return property;
}

// The button text is stored as the single entry of captions, and the row starts collapsed. The
// action is stored as the setter, so setValue triggers it.
SensorProperty SensorProperty::actionButton(const QString &tag, const QString &caption,
                                            const QString &buttonText, Setter action,
                                            bool worksOnFile)
{
    SensorProperty property = node(ActionButton, 1, tag, caption);
    property.worksOnFile = worksOnFile;
    property.captions = QStringList{buttonText};
    property.expanded = 0;
    property.setter = std::move(action);
    return property;
}

// true means only that the setter ran, not that the value was accepted; for example, the name
// setter can refuse a name and still report true here.
bool SensorProperty::setValue(const QVariant &value) const
{
    if (!setter)
        return false;
    setter(value);
    return true;
}

// Depth-first, the node before its children. defaultGroup's state row reuses the group's tag
// "pwrGroup", so searching that group for the tag returns the group itself.
SensorProperty *SensorProperty::find(const QString &wanted)
{
    if (tag == wanted)
        return this;
    for (SensorProperty &child : children) {
        if (SensorProperty *found = child.find(wanted))
            return found;
    }
    return nullptr;
}
