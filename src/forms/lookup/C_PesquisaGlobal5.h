#pragma once

#include "LookupDialog.h"

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace kovra::lookup {

// The single-pick lookup over a statement of the caller's: the statement
// becomes an inline view that the search bar filters on any of its columns
// and a title click sorts. A search that finds one row picks it.
class TF_PesquisaGlobal5 : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // The value of column ResultField (from 1) of the confirmed row; null on
    // cancel or an empty list.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField);

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui_;
    // The search text each statement was left with: a list opens with the
    // text typed in it the last time, never with another list's, which
    // would find nothing there.
    QHash<QString, QString> searchTexts_;
};

} // namespace kovra::lookup
