#include "editorcontext.h"

#include "changestatus.h"
#include "editorstate.h"
#include "host.h"
#include "mainlayout.h"
#include "modeltree.h"

#include <QTreeWidgetItem>

EditorContext::EditorContext(EditorState& state, MainLayout& ui, Host& host, QWidget* window)
    : state_(state), ui_(ui), host_(host), window_(window)
{
}

void EditorContext::showError(const QString& message) const
{
    host_.ShowMessage(message, QStringLiteral("MAV Edit"), MessageKind::Error);
}

QString EditorContext::selectedCaption() const
{
    const QTreeWidgetItem* node = ui_.ModellTree->selectedNode();
    return node ? node->text(0) : QString();
}

void EditorContext::saveTreeStatus() const
{
    if (!state_.WriteBlocked.isEmpty()) {
        // Nothing is written into the game's folder: the statuses live in memory.
        CopyTreeStatus(*ui_.ModellTree, state_.TreeStatus);
        return;
    }
    QString error;
    if (!SaveTreeStatus(*ui_.ModellTree, state_.TreeStatus, host_.files(), state_.TreeStatusPath(), &error))
        showError(error);
}

QString EditorContext::writeBlocker() const
{
    if (!state_.ModelLoaded || !state_.PristineLoaded) {
        return state_.StartupProblem.isEmpty()
                   ? QStringLiteral("Die Modelldatei wurde beim Start nicht geladen; es wird nichts gespeichert.")
                   : QStringLiteral("Der Start war unvollständig; es wird nichts gespeichert. %1")
                         .arg(state_.StartupProblem);
    }
    return state_.WriteBlocked;
}

QString EditorContext::storeBlocker() const
{
    const QString blocker = writeBlocker();
    if (!blocker.isEmpty())
        return blocker;
    if (!state_.Model.LayoutIsSound())
        return state_.Model.LayoutProblem();
    return QString();
}

QString EditorContext::unknownOriginalBlocker() const
{
    if (state_.Pristine != PristineSource::EstimatedModel)
        return QString();
    return QStringLiteral("Die Originalwerte des Spiels sind nicht bekannt: Es gibt keine brauchbare Sicherung "
                          "\"EmperorBuildingModels.bak\", und die mitgelieferte Modelldatei enthält zum Teil "
                          "geschätzte Werte. Damit nichts Erfundenes ins Spiel gelangt, ist das Zurücksetzen "
                          "gesperrt.");
}

QString EditorContext::resetBlocker() const
{
    const QString blocker = storeBlocker();
    return blocker.isEmpty() ? unknownOriginalBlocker() : blocker;
}

QString EditorContext::completeResetBlocker() const
{
    // A model file of another layout is exactly what the complete reset mends.
    const QString blocker = writeBlocker();
    return blocker.isEmpty() ? unknownOriginalBlocker() : blocker;
}

QString EditorContext::originalSourceHint() const
{
    switch (state_.Pristine) {
    case PristineSource::Backup:
        return QStringLiteral("Originalwerte aus EmperorBuildingModels.bak vom %1")
            .arg(state_.PristineDate.toString(QStringLiteral("dd.MM.yyyy")));
    case PristineSource::EditionModel:
        return QStringLiteral("Originalwerte der mitgelieferten Modelldatei");
    case PristineSource::EstimatedModel:
        break;
    }
    return QStringLiteral("Werte der mitgelieferten Modelldatei; sie sind zum Teil geschätzt, nicht die des Spiels");
}
