/*
 * Builds report elements through small factory functions that fill an Element by kind, and lets a
 * listing find bands and named labels in a Layout to change a label's text or visibility at run
 * time. NamedLabel and Sum reuse Label and Field, then overwrite the name or the kind.
 * WithDecimals takes its element by value and returns the changed copy.
 */
#include "engines/report/ReportLayout.h"

#include "base/Error.h"

namespace kovara::report {

Element Label(const QString &text, double top, Place place, FontSpec font)
{
    Element e;
    e.kind = ElementKind::Label;
    e.text = text;
    e.top = top;
    e.place = place;
    e.font = font;
    return e;
}

Element NamedLabel(const QString &name, double top, Place place, FontSpec font, const QString &caption)
{
    // The caption becomes the label's text. The name is set afterwards because Label leaves it
    // empty, and setText and setVisible find the label by that name.
    Element e = Label(caption, top, place, font);
    e.name = name;
    return e;
}

Element Field(const QString &column, double top, Place place, FontSpec font, Box box)
{
    Element e;
    e.kind = ElementKind::Field;
    e.name = column;
    e.top = top;
    e.place = place;
    e.font = font;
    e.box = box;
    return e;
}

Element DetailNumber(double top, Place place, FontSpec font)
{
    Element e;
    e.kind = ElementKind::DetailNumber;
    e.top = top;
    e.place = place;
    e.font = font;
    return e;
}

Element Sum(const QString &column, double top, Place place, FontSpec font)
{
    // Built as a Field, so it takes the column as its name and a default Box; then its kind is
    // switched to Sum.
    Element e = Field(column, top, place, font);
    e.kind = ElementKind::Sum;
    return e;
}

Element WithDecimals(Element e, int decimals)
{
    e.decimals = decimals;
    return e;
}

const Band *Layout::band(BandKind kind) const
{
    // Returns the first band of that kind, so a second band of the same kind is never found;
    // nullptr when there is none.
    for (const Band &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

Element &Layout::label(const QString &name)
{
    // Searches the bands in order and matches only Label elements, so a field whose column has the
    // same name is skipped; the first match wins.
    for (Band &b : bands)
        for (Element &e : b.elements)
            if (e.kind == ElementKind::Label && e.name == name)
                return e;
    throw Error(QStringLiteral("Macheta %1 nu are eticheta %2.").arg(this->name, name));
}

void Layout::setText(const QString &labelName, const QString &text)
{
    // An unknown name throws through label() instead of being ignored.
    label(labelName).text = text;
}

void Layout::setVisible(const QString &labelName, bool visible)
{
    label(labelName).visible = visible;
}

} // namespace kovara::report
