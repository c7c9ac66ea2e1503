#pragma once

#include "LookupDialog.h"

#include <QList>
#include <QVariant>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal;
}

namespace kovra::lookup {

// The lookup whose statement the caller writes into its query, with the
// parameter :wordsearch for the search text; the dialog only gives the
// parameter its value ("Conteúdo", "Iniciado por", "Finalizado por"). A title
// click sorts on that column, ascending and descending in turn.
class TF_PesquisaGlobal : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Column (from 1) whose value Open returns.
    int ResultField = 1;
    // Shows the search panel.
    bool WordSearch = false;
    // Every value of the row of the last confirmed call.
    QList<QVariant> Results;

    QVariant Open();
    // The index-th (from 1) value of Results; null outside it.
    QVariant GetResults(int index) const;

    void B_PesquisaClick() { B_LocalizaClick(); }
    void B_LocalizaClick() override;
    void DBGrid1TitleClick(int column) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static Traits traits();
    void setSearchParam();

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui_;
};

} // namespace kovra::lookup
