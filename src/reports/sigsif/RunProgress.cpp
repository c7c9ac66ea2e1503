/*
 * Shows a busy state while a query of a screen is awaited, driven by callbacks from the data
 * layer's wait handler. One static handler serves all live objects: it climbs from the query
 * through its parents to the nearest object that owns a RunProgress and hands it the phase.
 * Started raises the cursor, the status line and an application-wide event filter, Waiting
 * processes events, and Ended takes down what Started put up.
 */
#include "RunProgress.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace kovra::sigsif {

namespace {

// Counts the live RunProgress objects, so that the handler found at the first construction is put
// back when the last one is destroyed.
int g_live = 0;
data::WaitHandler g_previous = nullptr;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close: // the window stays while its run lasts
        return true;
    default:
        return false;
    }
}

} // namespace

RunProgress::RunProgress(QWidget *screen, QLabel *status)
    : QObject(screen)
    , screen_(screen)
    , status_(status)
{
    // Only the step from 0 to 1 saves the previous handler; a second object would save onWait
    // itself and the original would be lost.
    if (g_live++ == 0)
        g_previous = data::setWaitHandler(&RunProgress::onWait);
}

RunProgress::~RunProgress()
{
    // An object destroyed in mid-wait gets no Ended, so it pops its own entry from the override
    // cursor stack here.
    if (waiting_) {
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
    }
    if (--g_live == 0)
        data::setWaitHandler(g_previous);
}

QString RunProgress::statusFor(const QObject *query)
{
    static const QHash<QString, QString> maps = {
        {QStringLiteral("Q_RelMapaAbate"), QStringLiteral("Mapa de Abate")},
        {QStringLiteral("Q_RelMapaRecEst"), QStringLiteral("Mapa de Recebimento Interestadual")},
        {QStringLiteral("Q_RelMapaRecImp"), QStringLiteral("Mapa de Recebimento de Importação")},
        {QStringLiteral("Q_RelMapaVendEst"), QStringLiteral("Mapa de Vendas Interestadual")},
        {QStringLiteral("Q_RelMapaVendInt"), QStringLiteral("Mapa de Vendas Internacional")},
        {QStringLiteral("Q_RelMapaProd"), QStringLiteral("Mapa de Produção")},
        {QStringLiteral("Q_RelMapaEst"), QStringLiteral("Mapa de Estoque")},
        {QStringLiteral("Q_MAPA_VerificaProd"), QStringLiteral("Listagem de Produtos")},
    };
    // A null query or a name not in the table yields an empty map name and so the general database
    // text.
    const QString map = query ? maps.value(query->objectName()) : QString();
    return map.isEmpty() ? QStringLiteral("Consultando o banco de dados…")
                         : QStringLiteral("Gerando %1…").arg(map);
}

void RunProgress::onWait(const QObject *query, data::WaitPhase phase)
{
    // The screen whose query runs; statements of no screen wait unseen.
    for (const QObject *owner = query; owner; owner = owner->parent()) {
        // Direct children only: a deeper search from a shared ancestor could pick the RunProgress
        // of another screen.
        if (auto *progress = owner->findChild<RunProgress *>(QString(), Qt::FindDirectChildrenOnly)) {
            const_cast<RunProgress *>(progress)->follow(query, phase);
            return;
        }
    }
}

void RunProgress::follow(const QObject *query, data::WaitPhase phase)
{
    // Headless (batch mode) nothing is shown and nothing is processed.
    if (!screen_ || !screen_->isVisible()) {
        // A screen hidden during a wait still goes on to the switch, so that Ended can restore the
        // cursor and remove the filter.
        if (!waiting_)
            return;
    }
    switch (phase) {
    case data::WaitPhase::Started:
        if (waiting_)
            break;
        // Set before events are processed, so a Started arriving from inside processEvents does
        // not push a second cursor.
        waiting_ = true;
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (status_) {
            status_->setText(statusFor(query));
            status_->show();
        }
        QCoreApplication::processEvents();
        break;
    case data::WaitPhase::Waiting:
        if (waiting_)
            QCoreApplication::processEvents();
        break;
    case data::WaitPhase::Ended:
        if (!waiting_)
            break;
        waiting_ = false;
        qApp->removeEventFilter(this);
        QGuiApplication::restoreOverrideCursor();
        if (status_) {
            status_->clear();
            status_->hide();
        }
        break;
    }
}

bool RunProgress::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of every object; those not sent to
    // widgets, and paint or timer events, pass through.
    if (waiting_ && watched->isWidgetType() && isUserInput(event->type()))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace kovra::sigsif
