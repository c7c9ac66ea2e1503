#pragma once

#include "LookupDialog.h"

#include <memory>

namespace Ui {
class TF_PesquisaGlobal2;
}

namespace kovra::lookup {

// The earlier form of TF_PesquisaGlobal5: no initial order, its own order of
// operators, the search button always enabled, and a search that finds one
// row leaves the choice to the user.
class TF_PesquisaGlobal2 : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void B_PesquisaClick() { B_LocalizaClick(); }

private:
    static Traits traits();
    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui_;
};

} // namespace kovra::lookup
