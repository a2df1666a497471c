/*
 * Implements the Qt side of the host: message boxes, file and folder dialogs, the installation
 * choice, the remembered game folder, the folder lock, the embedded data, the private font and
 * opening the manual. ShowMessage looks up a MessageLayout for the kind, builds an AnswerBox with
 * German captions, and turns the clicked button into a MessageAnswer. If the box was left by
 * Escape or closed, it returns the layout's dismissed answer instead. All file dialogs go through
 * runGermanFileDialog. ChooseGameFolder calls the replaceable folderDialog_, which is
 * qtFolderDialog unless setFolderDialog changed it. ClaimGameFolder keeps the lock it gets in
 * gameFolderLock_.
 */
#include "qthost.h"

#include "embeddeddata.h"
#include "gamefolder.h"
#include "gamefoldermemory.h"
#include "messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Buttons, icon, default and escape button of each message kind, and the
// answer when the box is left by Escape or its close button.
struct MessageLayout {
    MessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    // Up to two buttons, added in this order. NoButton fills an unused slot, and ShowMessage skips
    // it.
    QMessageBox::StandardButton buttons[2];
    // Returned by ShowMessage instead of the button's answer when the box was dismissed or no
    // button was clicked.
    MessageAnswer dismissed;
};

// A Yes/No question left by Escape is answered by neither: the caller keeps
// things as they were rather than taking it for No.
constexpr MessageLayout kMessageLayouts[] = {
    {MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
     {QMessageBox::Ok, QMessageBox::NoButton}, MessageAnswer::Ok},
    {MessageKind::Warning, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
     {QMessageBox::Ok, QMessageBox::NoButton}, MessageAnswer::Ok},
    {MessageKind::YesNoQuestion, QMessageBox::Question, QMessageBox::Yes, QMessageBox::No,
     {QMessageBox::Yes, QMessageBox::No}, MessageAnswer::Cancel},
    {MessageKind::OkCancelQuestion, QMessageBox::Question, QMessageBox::Cancel, QMessageBox::Cancel,
     {QMessageBox::Ok, QMessageBox::Cancel}, MessageAnswer::Cancel},
    {MessageKind::OverwriteQuestion, QMessageBox::Warning, QMessageBox::No, QMessageBox::No,
     {QMessageBox::Yes, QMessageBox::No}, MessageAnswer::No},
};

// A message box that tells whether it was left by Escape or its close button
// rather than by one of its buttons; Qt reports both as the escape button.
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool dismissed() const { return dismissed_; }

protected:
    // Escape is recorded before the base class handles it, because the base class then clicks the
    // escape button. Without the flag that click could not be told from a real one.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cancel))
            dismissed_ = true;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The flag is set only after the base class accepted the close, so a refused close is not
        // counted as a dismissal.
        QMessageBox::closeEvent(event);
        if (event->isAccepted())
            dismissed_ = true;
    }

private:
    // Stays false while the box is left through one of its buttons.
    bool dismissed_ = false;
};

// The interface is German whatever translations the machine has.
QString germanCaption(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Abbrechen");
    case QMessageBox::Yes: return QStringLiteral("Ja");
    case QMessageBox::No: return QStringLiteral("Nein");
    // The layouts only use Ok, Cancel, Yes and No, so ShowMessage never reaches this empty
    // caption.
    default: return {};
    }
}

// The overwrite question names what its buttons do.
QString captionOf(MessageKind kind, QMessageBox::StandardButton button)
{
    // Only the captions change here: Yes still answers Yes and No still answers No through
    // answerOf.
    if (kind == MessageKind::OverwriteQuestion)
        return button == QMessageBox::Yes ? Messages::OverwriteButton : Messages::ShowFileValuesButton;
    return germanCaption(button);
}

// Maps the clicked standard button to the caller's answer; Ok and any other button give Ok. For
// example, Cancel in an OkCancelQuestion gives Cancel.
MessageAnswer answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Ok;
    }
}

const MessageLayout& layoutOf(MessageKind kind)
{
    for (const MessageLayout& layout : kMessageLayouts) {
        if (layout.kind == kind)
            return layout;
    }
    // A kind missing from the table falls back to the first entry, the Error layout.
    return kMessageLayouts[0];
}

// Qt's own file dialog with German labels whatever translations the machine
// has: look-in, file name, file type and accept, then Cancel. Runs it and
// gives the chosen path, or empty text when it was cancelled.
QString runGermanFileDialog(QFileDialog& dialog, const std::array<QString, 4>& labels)
{
    // Forces Qt's widget dialog, the one that shows the label texts set below, so the labels are
    // the same on every system.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Paired by index with labels: labels[0] is look-in, labels[1] the file name, labels[2] the
    // file type and labels[3] accept.
    const QFileDialog::DialogLabel kinds[] = {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                              QFileDialog::Accept};
    for (std::size_t i = 0; i < labels.size(); ++i)
        dialog.setLabelText(kinds[i], labels[i]);
    dialog.setLabelText(QFileDialog::Reject, germanCaption(QMessageBox::Cancel));
    // Both a rejected dialog and an accepted one with nothing selected give empty text, which
    // callers take as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The default FolderDialog. Directory mode with ShowDirsOnly lets the user pick only a folder.
QString qtFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runGermanFileDialog(dialog, {QStringLiteral("Suchen in:"), QStringLiteral("Ordner:"),
                                        QStringLiteral("Art:"), QStringLiteral("Auswählen")});
}

}  // namespace

// folderDialog_ starts as qtFolderDialog, and setFolderDialog can replace it later.
QtHost::QtHost(GameLookup lookup) : lookup_(std::move(lookup)), folderDialog_(qtFolderDialog) {}

QString QtHost::GivenGameFolder()
{
    return WithTrailingSlash(lookup_.gameDir);
}

QString QtHost::RememberedGameFolder(QString* problem)
{
    // When the command line named a prefix, nothing remembered is used, and problem is left
    // untouched.
    if (!lookup_.prefix.isEmpty())
        return {};
    // A fresh GameFolderMemory on the settings file is made for each call; the host keeps no
    // remembered folder of its own.
    return GameFolderMemory(lookup_.settingsFile).folder(problem);
}

bool QtHost::RememberGameFolder(const QString& folder)
{
    return GameFolderMemory(lookup_.settingsFile).remember(folder);
}

GameShortfall QtHost::MissingGameParts(const QString& folder)
{
    return ::MissingGameParts(folder);
}

int QtHost::ChooseInstallation(const QList<GameInstallation>& installations)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InstallationChoice"));
    dialog.setWindowTitle(Messages::InstallationChoiceTitle);
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(Messages::InstallationChoice, &dialog);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("Installations"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Programm"), QStringLiteral("Präfix"), QStringLiteral("Spielordner")});
    for (const GameInstallation& installation : installations) {
        list->addTopLevelItem(new QTreeWidgetItem(
            {installation.frontEnd, QDir::toNativeSeparators(installation.prefix),
             QDir::toNativeSeparators(installation.gameDir)}));
    }
    // The first row is preselected, so Open without a click picks the first installation.
    list->setCurrentItem(list->topLevelItem(0));
    for (int column = 0; column < 3; ++column)
        list->resizeColumnToContents(column);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Messages::OpenButton, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Messages::EndButton, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click on a row accepts the dialog like Open.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    dialog.resize(760, 300);
    // End, Escape and closing the dialog all return -1.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    const int index = list->indexOfTopLevelItem(list->currentItem());
    // Guards against having no current row, for example when the list was empty; that case returns
    // -1 like a cancel.
    return index >= 0 && index < installations.size() ? index : -1;
}

bool QtHost::OfferGameFolderChoice(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, Messages::ErrorTitle, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    QPushButton* choose = box.addButton(Messages::ChooseGameFolderButton, QMessageBox::AcceptRole);
    QPushButton* end = box.addButton(Messages::EndButton, QMessageBox::RejectRole);
    // End is both the default and the escape button, so Enter, Escape and closing all return
    // false. Only a click on the choose button returns true.
    box.setDefaultButton(end);
    box.setEscapeButton(end);
    box.exec();
    return box.clickedButton() == choose;
}

QString QtHost::ChooseGameFolder()
{
    // An empty folderDialog_ function counts as a cancel and gives empty text.
    const QString folder = folderDialog_
                               ? folderDialog_(QApplication::activeWindow(), Messages::GameFolderDialogTitle,
                                               FolderDialogStart())
                               : QString();
    return WithTrailingSlash(folder);
}

QString QtHost::ChooseSaveFile(const QString& title, const QString& suggestedPath, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, suggestedPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suggested path is both the start location and the preselected file name.
    dialog.selectFile(suggestedPath);
    return runGermanFileDialog(dialog, {QStringLiteral("Speichern in:"), QStringLiteral("Dateiname:"),
                                        QStringLiteral("Dateityp:"), QStringLiteral("Speichern")});
}

QString QtHost::ChooseOpenFile(const QString& title, const QString& startFolder, const QString& filter)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runGermanFileDialog(dialog, {QStringLiteral("Suchen in:"), QStringLiteral("Dateiname:"),
                                        QStringLiteral("Dateityp:"), QStringLiteral("Öffnen")});
}

GameFolderClaim QtHost::ClaimGameFolder(const QString& folder)
{
    std::unique_ptr<GameFolderLock> lock;
    // Take may leave lock empty. In that case the lock already held stays in gameFolderLock_.
    const GameFolderClaim claim = GameFolderLock::Take(folder, lookup_.lockFolder, &lock);
    if (lock)
        gameFolderLock_ = std::move(lock);
    return claim;
}

bool QtHost::ExtractManual(const QString& path, QString* error)
{
    return WriteEmbeddedManual(*this, path, error);
}

bool QtHost::EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error)
{
    return ReadEmbeddedItem(group, item, bytes, error);
}

int QtHost::AddFontMemResource(const QByteArray& fontBytes)
{
    const int id = QFontDatabase::addApplicationFontFromData(fontBytes);
    // Qt's ids start at 0 and -1 means failure, so shifting by one gives 0 for failure: id 0
    // becomes 1 and -1 becomes 0.
    return id >= 0 ? id + 1 : 0;
}

MessageAnswer QtHost::ShowMessage(const QString& text, const QString& title, MessageKind kind)
{
    const MessageLayout& layout = layoutOf(kind);
    // Created without standard buttons, so only the layout's buttons appear, each with its German
    // caption.
    AnswerBox box(layout.icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    for (const QMessageBox::StandardButton button : layout.buttons) {
        if (button == QMessageBox::NoButton)
            continue;
        box.addButton(button)->setText(captionOf(kind, button));
    }
    box.setDefaultButton(layout.defaultButton);
    box.setEscapeButton(layout.escapeButton);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // A YesNoQuestion left by Escape returns Cancel here rather than No, because the layout's
    // dismissed answer wins over the escape button Qt reports.
    if (box.dismissed() || !clicked)
        return layout.dismissed;
    // standardButton takes a non-const pointer, hence the cast; the button is only looked up, not
    // changed.
    return answerOf(box.standardButton(const_cast<QAbstractButton*>(clicked)));
}

bool QtHost::OpenDocument(const QString& path, QString* error)
{
    // Checked first so that a missing manual gets its own message rather than the failure to find
    // a viewer.
    if (!QFileInfo(path).isFile()) {
        *error = Messages::DocumentMissing(QDir::toNativeSeparators(path));
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        *error = Messages::NoDocumentViewer(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}
