#pragma once

#include "LookupDialog.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class TF_PesquisaMultiplaSelecao5;
}

namespace kovra::lookup {

// The lookup with which several rows are picked at once (click, Ctrl+click,
// Shift for a range, or "Selecionar &Tudo"). Made for one call and released
// by its caller.
class TF_PesquisaMultiplaSelecao5 : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget *parent = nullptr);
    ~TF_PesquisaMultiplaSelecao5() override;

    data::Query &QueryConsulta() const { return Query(); }

    // The values of column ResultField of the selected rows, in list order
    // (empty when none is selected); nothing on cancel.
    std::optional<QStringList> Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                    pgStyleMultiplaSelecao Style, const QString &OrderField);

    void B_SelecionarTudoClick();

protected:
    // The cursor moves; the selection (the rows picked) stays empty.
    void putCursor(int row) override;

private:
    static Traits traits();
    QStringList selectedValues(int field) const;

    std::unique_ptr<Ui::TF_PesquisaMultiplaSelecao5> ui_;
};

} // namespace kovra::lookup
