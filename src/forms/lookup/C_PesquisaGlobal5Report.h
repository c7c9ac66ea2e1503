#pragma once

#include "LookupDialog.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QCheckBox;

namespace Ui {
class TF_PesquisaGlobal5Report;
}

namespace kovra::lookup {

// The settings of one call of TF_PesquisaGlobal5Report.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The lookup for report filters: settings in one record, active and
// inactive rows told apart (inactive ones in red), and, on request, rows
// marked in a check-box column. The marks live in the query's local cache
// only; nothing is written to the database.
class TF_PesquisaGlobal5Report : public LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Consumed by one Open: reset after it, whatever its outcome.
    TParametrosPesquisa parametrosPesquisa;
    void LimpaParametros();

    // The confirmed row's values (every column), or with marking the marked
    // rows' ResultField values; nothing on cancel or failure.
    std::optional<QStringList> Open();

    void MontaConsulta();
    void B_LocalizaClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QStringList statementLines() const;
    QStringList gather() const;
    QString rowString(int row, int column) const;
    void setMarks(const std::function<int(int current)> &mark);
    QVariant rowColour(int row) const;
    // The view's columns after every open (a reopened list shows them anew).
    void applyColumns();

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui_;
    int activeField_ = -1;
    int selField_ = -1;
    QList<int> hiddenColumns_;
    bool autoWidth_ = true;
};

} // namespace kovra::lookup
