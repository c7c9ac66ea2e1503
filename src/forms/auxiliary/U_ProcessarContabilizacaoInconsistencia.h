#pragma once

#include "C_Form5.h"

#include <memory>

class QLabel;
class QToolButton;

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

namespace kovra::data {
class Query;
}

namespace kovra::report {
class DataPipeline;
class Report;
}

namespace kovra::forms {

class QueryTableModel;
class TcxGridSite;

// "Inconsistências Contábeis": the accounting inconsistencies the database
// recorded for the session, in a grid, printable.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    data::Query &Q_Inconsistencia() const { return *q_Inconsistencia_; }
    report::Report &Relatorio() const { return *relatorio_; }
    TcxGridSite *cxGrid1() const;
    QLabel *gridFooter() const;
    QToolButton *B_Imprime() const;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    void B_ImprimeClick();
    void RelatorioBeforePrint(report::Report &report);

private:
    void updateFooter();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui_;
    std::unique_ptr<data::Query> q_Inconsistencia_;
    std::unique_ptr<report::Report> relatorio_;
    std::unique_ptr<report::DataPipeline> q_Relatorio_;
    QueryTableModel *model_ = nullptr;
};

} // namespace kovra::forms
