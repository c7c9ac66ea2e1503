#include "DisplayList.h"

namespace kovra::report {

const QString &itemOf(const DisplayElement &element)
{
    return std::visit([](const auto &e) -> const QString & { return e.item; }, element);
}

QRectF boundsOf(const DisplayElement &element)
{
    return std::visit(
        [](const auto &e) -> QRectF {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, LineRun>)
                return QRectF(e.line.p1(), e.line.p2()).normalized();
            else
                return e.box;
        },
        element);
}

QStringList Page::texts(const QString &item) const
{
    QStringList out;
    for (const DisplayElement &element : elements)
        if (const auto *run = std::get_if<TextRun>(&element); run && run->item == item)
            out << run->text;
    return out;
}

QStringList Page::allTexts() const
{
    QStringList out;
    for (const DisplayElement &element : elements)
        if (const auto *run = std::get_if<TextRun>(&element))
            out << run->text;
    return out;
}

bool Page::has(const QString &item) const
{
    for (const DisplayElement &element : elements)
        if (itemOf(element) == item)
            return true;
    return false;
}

std::vector<const DisplayElement *> Page::elementsOf(const QString &item) const
{
    std::vector<const DisplayElement *> out;
    for (const DisplayElement &element : elements)
        if (itemOf(element) == item)
            out.push_back(&element);
    return out;
}

} // namespace kovra::report
