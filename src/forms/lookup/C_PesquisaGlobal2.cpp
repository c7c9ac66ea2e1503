#include "C_PesquisaGlobal2.h"

#include "Dialogs.h"
#include "Query.h"
#include "ui_C_PesquisaGlobal2.h"

namespace kovra::lookup {

LookupDialog::Traits TF_PesquisaGlobal2::traits()
{
    Traits t;
    t.operators = operatorList2();
    t.searchButtonFollowsText = false;
    t.oneRowPressesOk = false;
    t.searchButton = QStringLiteral("B_Pesquisa");
    t.searchCaption = QStringLiteral("&Pesquisar");
    t.searchBoxCaption = QStringLiteral("&Localizar");
    return t;
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : LookupDialog(traits(), parent)
    , ui_(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    wire();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    const CloseAfter closeAfter{*query_};
    query_->close();
    query_->setSql(wrappedStatement(SQL));
    query_->open();
    hideRowid();
    prepareSearchBar(Style == pgWordSearch, DefaultField, DefaultOperator);
    if (query_->recordCount() > 0)
        selectRow(0);
    if (runModal() != QDialog::Accepted)
        return {};
    return currentValue(ResultField - 1);
}

} // namespace kovra::lookup
