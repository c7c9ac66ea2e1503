#include "C_PesquisaGlobal.h"

#include "Dialogs.h"
#include "Query.h"
#include "SilentAbort.h"
#include "WaitCursor.h"
#include "ui_C_PesquisaGlobal.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace kovra::lookup {

LookupDialog::Traits TF_PesquisaGlobal::traits()
{
    Traits t;
    t.searchButtonFollowsText = false;
    t.keysEverywhere = false;
    t.searchButton = QStringLiteral("B_Pesquisa");
    t.searchCaption = QStringLiteral("&Pesquisar");
    t.searchBoxCaption = QStringLiteral("&Localizar");
    return t;
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : LookupDialog(traits(), parent)
    , ui_(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    wire();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::setSearchParam()
{
    QString text = wordSearch_->text().trimmed().toUpper();
    if (ui_->RadioButton1->isChecked())
        text = QLatin1Char('%') + text + QLatin1Char('%');
    else if (ui_->RadioButton2->isChecked())
        text += QLatin1Char('%');
    else
        text = QLatin1Char('%') + text;
    if (data::Param *param = query_->findParam(QStringLiteral("WordSearch")))
        param->setAsString(text);
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    searchAction_->setEnabled(WordSearch);
    wordSearch_->clear();
    // One dialog serves categories, SIF groups and destinations: a mode the
    // user chose for one list would silently find nothing in the next.
    ui_->RadioButton1->setChecked(true);
    if (WordSearch) {
        panel1_->show();
        setSearchParam();
        tag_ = 1;
    } else {
        panel1_->hide();
        tag_ = 0;
    }
    // The list opens with the empty search text.
    query_->close();
    guarded([this] {
        query_->open();
        hideRowid();
        if (query_->recordCount() > 0)
            selectRow(0);
    });
    LookupDialog::showEvent(event);
}

void TF_PesquisaGlobal::B_LocalizaClick()
{
    const platform::WaitCursor wait;
    setSearchParam();
    query_->close();
    query_->open();
    hideRowid();
    // As every lookup of the family: a single match is the pick.
    afterSearch();
}

QVariant TF_PesquisaGlobal::Open()
{
    const CloseAfter closeAfter{*query_};
    if (runModal() != QDialog::Accepted)
        return {};
    const int row = currentRow();
    QVariant value;
    if (row >= 0) {
        value = currentValue(ResultField - 1);
        Results.clear();
        for (int i = 0; i < query_->fieldCount(); ++i)
            Results << query_->value(row, i);
    }
    return value;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    if (!query_->isActive() || column < 0 || column >= query_->fieldCount())
        return;
    const platform::WaitCursor wait;
    const QList<data::Param> params = query_->paramValues();
    const QStringList previous = query_->sql();
    const QString field = query_->fieldNames().at(column);
    try {
        query_->close();
        query_->setSql(alternatedOrder(query_->sqlText(), field));
        query_->setParamValues(params);
        query_->open();
        hideRowid();
    } catch (const std::exception &) {
        const platform::WaitCursor::Pause answer;
        platform::showMessage(this, platform::MessageKind::Error, QStringLiteral("Erro no filtro!"));
        query_->close();
        query_->setSql(previous);
        query_->setParamValues(params);
        query_->open();
        hideRowid();
        platform::abortSilently();
    }
}

} // namespace kovra::lookup
