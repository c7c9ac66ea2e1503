#include "ReportItem.h"

namespace kovra::report {

QString itemKindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label: return QStringLiteral("label");
    case ItemKind::Field: return QStringLiteral("field");
    case ItemKind::Memo: return QStringLiteral("memo");
    case ItemKind::Calc: return QStringLiteral("calc");
    case ItemKind::SystemVariable: return QStringLiteral("system");
    case ItemKind::Image: return QStringLiteral("image");
    case ItemKind::Line: return QStringLiteral("line");
    case ItemKind::Shape: return QStringLiteral("shape");
    case ItemKind::CheckBox: return QStringLiteral("checkbox");
    }
    return {};
}

ReportItem::ReportItem(ItemKind kind, QString name)
    : kind_(kind)
    , name_(std::move(name))
{
}

ReportItem::~ReportItem() = default;

LabelItem::LabelItem(QString name)
    : TextItem(ItemKind::Label, std::move(name))
{
}

FieldItem::FieldItem(QString name)
    : TextItem(ItemKind::Field, std::move(name))
{
}

MemoItem::MemoItem(QString name)
    : TextItem(ItemKind::Memo, std::move(name))
{
}

CalcItem::CalcItem(QString name)
    : TextItem(ItemKind::Calc, std::move(name))
{
}

SystemVariableItem::SystemVariableItem(QString name)
    : TextItem(ItemKind::SystemVariable, std::move(name))
{
}

ImageItem::ImageItem(QString name)
    : ReportItem(ItemKind::Image, std::move(name))
{
}

LineItem::LineItem(QString name)
    : ReportItem(ItemKind::Line, std::move(name))
{
}

ShapeItem::ShapeItem(QString name)
    : ReportItem(ItemKind::Shape, std::move(name))
{
}

CheckBoxItem::CheckBoxItem(QString name)
    : ReportItem(ItemKind::CheckBox, std::move(name))
{
}

} // namespace kovra::report
