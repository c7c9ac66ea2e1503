#include "C_PesquisaGlobal5.h"

#include "Dialogs.h"
#include "Query.h"
#include "ui_C_PesquisaGlobal5.h"

#include <QLineEdit>

namespace kovra::lookup {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : LookupDialog(Traits{}, parent)
    , ui_(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    wire();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString &OrderField)
{
    const CloseAfter closeAfter{*query_};
    query_->close();
    query_->setSql(wrappedStatement(SQL, OrderField));
    query_->open();
    hideRowid();
    prepareSearchBar(Style == pgWordSearch, DefaultField, DefaultOperator);
    if (query_->recordCount() > 0)
        selectRow(0);
    wordSearch_->setText(searchTexts_.value(SQL));
    const int answer = runModal();
    searchTexts_.insert(SQL, wordSearch_->text());
    if (answer != QDialog::Accepted)
        return {};
    return currentValue(ResultField - 1);
}

} // namespace kovra::lookup
