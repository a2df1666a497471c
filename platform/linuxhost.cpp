/*
 * Implements the Host interface on Linux for a game installed in a Wine prefix. The constructor
 * settles one prefix from the GameLookup: the given prefix, else $WINEPREFIX, else the home
 * folder's .wine. Registry reads, path mapping, the admin check and the folder dialog's start all
 * work on that prefix_. Game discovery and the remembered folder go through GameDiscovery and
 * GameFolderMemory with the lookup's home, $WINEPREFIX and settings file. The dialogs are
 * application-modal Qt widgets parented to the active window, with German captions set here rather
 * than taken from Qt's translations. ShowMessage looks up a layout for each MessageKind and uses
 * AnswerBox to tell a dismissal from a button click.
 */
#include "linuxhost.h"

#include "embeddeddata.h"
#include "gamediscovery.h"
#include "gamefoldermemory.h"
#include "messages.h"
#include "prefixregistry.h"
#include "winepaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Buttons, icon, default and escape button of each message kind, and the
// answer when the box is left by Escape or its close button.
struct MessageLayout {
    // layoutOf returns the first entry whose kind matches this field.
    MessageKind kind;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    // At most two buttons. NoButton fills an unused slot and ShowMessage skips it, as in the Error
    // entry with its single OK.
    QMessageBox::StandardButton buttons[2];
    // Returned when AnswerBox reports a dismissal or no button was clicked, in place of the answer
    // that the escape button would map to.
    MessageAnswer dismissed;
};

// A Yes/No question left by Escape is answered by neither: the caller keeps
// things as they were rather than taking it for No.
constexpr MessageLayout kMessageLayouts[] = {
    {MessageKind::Error, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
     {QMessageBox::Ok, QMessageBox::NoButton}, MessageAnswer::Ok},
    {MessageKind::YesNoQuestion, QMessageBox::Question, QMessageBox::Yes, QMessageBox::No,
     {QMessageBox::Yes, QMessageBox::No}, MessageAnswer::Cancel},
    {MessageKind::OkCancelQuestion, QMessageBox::Question, QMessageBox::Cancel, QMessageBox::Cancel,
     {QMessageBox::Ok, QMessageBox::Cancel}, MessageAnswer::Cancel},
};

// A message box that tells whether it was left by Escape or its close button
// rather than by one of its buttons; Qt reports both as the escape button.
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    // Becomes true once Escape was pressed or a close was accepted. It stays false when one of the
    // buttons ended the box.
    bool dismissed() const { return dismissed_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The flag is set before the base class runs, because the base class may end the box
        // during that call through the escape button.
        if (event->matches(QKeySequence::Cancel))
            dismissed_ = true;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The base class decides first whether the close goes ahead. Only an accepted close counts
        // as a dismissal, so a refused close leaves the flag unset.
        QMessageBox::closeEvent(event);
        if (event->isAccepted())
            dismissed_ = true;
    }

private:
    bool dismissed_ = false;
};

// The interface is German whatever translations the machine has.
QString germanCaption(QMessageBox::StandardButton button)
{
    // Only the four buttons used by kMessageLayouts get a caption; any other standard button gets
    // empty text.
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Abbrechen");
    case QMessageBox::Yes: return QStringLiteral("Ja");
    case QMessageBox::No: return QStringLiteral("Nein");
    default: return {};
    }
}

MessageAnswer answerOf(QMessageBox::StandardButton button)
{
    // OK and every button not listed here map to MessageAnswer::Ok.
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
    // A kind missing from the table falls back to the first entry, the Error layout with its
    // single OK button.
    return kMessageLayouts[0];
}

QString withTrailingSlash(QString folder)
{
    // Empty text stays empty, so an unchosen folder is still recognised as empty. "/game" becomes
    // "/game/", and "/game/" is left as it is.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The Qt folder dialog, with German texts whatever translations the machine has.
QString qtFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    // DontUseNativeDialog makes Qt draw its own dialog, whose labels the calls below replace.
    // ShowDirsOnly keeps files out of the listing.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Art:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Auswählen"));
    dialog.setLabelText(QFileDialog::Reject, germanCaption(QMessageBox::Cancel));
    // Cancel, or an accept with nothing selected, returns empty text; ChooseGameFolder passes that
    // on as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

GameLookup GameLookup::FromEnvironment()
{
    // Only home, winePrefix and settingsFile are filled. prefix and gameDir stay empty, so every
    // known place is searched and the game folder is looked up rather than taken as given.
    GameLookup lookup;
    lookup.home = QDir::homePath();
    lookup.winePrefix = qEnvironmentVariable("WINEPREFIX");
    lookup.settingsFile = GameFolderMemory::DefaultSettingsFile();
    return lookup;
}

LinuxHost::LinuxHost() : LinuxHost(GameLookup::FromEnvironment()) {}

// prefix_ is computed from lookup_ after the move. This relies on lookup_ being declared before
// prefix_ in the class, which the header does. Without a call to setFolderDialog, folderDialog_ is
// the Qt dialog.
LinuxHost::LinuxHost(GameLookup lookup, QString procRoot)
    : lookup_(std::move(lookup)), prefix_(PrefixOf(lookup_)), folderDialog_(qtFolderDialog),
      procScan_(std::move(procRoot))
{
}

// Only the third member, prefix, is set. Because it is not empty, PrefixOf takes it and
// FindInstallations checks only that prefix. The empty settingsFile means no choice is kept.
LinuxHost::LinuxHost(QString prefix, QString procRoot)
    : LinuxHost(GameLookup{{}, {}, std::move(prefix), {}, {}}, std::move(procRoot))
{
}

QString LinuxHost::PrefixOf(const GameLookup& lookup)
{
    // A relative prefix is made absolute against the current directory. For example, "pfx" in
    // /home/u gives /home/u/pfx.
    if (!lookup.prefix.isEmpty())
        return QFileInfo(lookup.prefix).absoluteFilePath();
    if (!lookup.winePrefix.isEmpty())
        return QFileInfo(lookup.winePrefix).absoluteFilePath();
    // Unlike DefaultPrefix, this uses the lookup's home rather than the process's home folder.
    return QDir(lookup.home).filePath(QStringLiteral(".wine"));
}

QString LinuxHost::DefaultPrefix()
{
    const QString fromEnvironment = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).absoluteFilePath();
    return QDir::home().filePath(QStringLiteral(".wine"));
}

bool LinuxHost::IsAdminFor(const QString& prefix, unsigned effectiveUser)
{
    // Effective user 0, root, passes without looking at the prefix.
    if (effectiveUser == 0)
        return true;
    struct stat info {};
    // stat follows a symlinked prefix, so the owner of its target is compared.
    if (::stat(QFile::encodeName(prefix).constData(), &info) != 0)
        return true;  // no prefix: the installation check reports the missing game
    // Any other user passes only when it owns the prefix folder itself. Files inside the prefix
    // are not examined.
    return info.st_uid == effectiveUser;
}

bool LinuxHost::IsUserAdmin()
{
    // The effective user id is used, so a setuid run is judged by the id it runs as.
    return IsAdminFor(prefix_, ::geteuid());
}

bool LinuxHost::IsProcessRunning(const QString& exeName)
{
    return procScan_.IsProcessRunning(exeName);
}

bool LinuxHost::ReadRegistryString(const QString& keyPath, const QString& valueName, QString* value, QString* error)
{
    return PrefixRegistry::ReadString(prefix_, keyPath, valueName, value, error);
}

QString LinuxHost::HostPathOf(const QString& registeredPath)
{
    return WinePaths::HostFolderOf(prefix_, registeredPath);
}

QString LinuxHost::GivenGameFolder()
{
    // Empty when no game folder was given; the caller then looks one up.
    return withTrailingSlash(lookup_.gameDir);
}

QString LinuxHost::RememberedGameFolder()
{
    // With an explicitly given prefix, a remembered folder is ignored, so it cannot lead outside
    // that prefix.
    if (!lookup_.prefix.isEmpty())
        return {};
    return GameFolderMemory(lookup_.settingsFile).folder();
}

bool LinuxHost::RememberGameFolder(const QString& folder)
{
    return GameFolderMemory(lookup_.settingsFile).remember(folder);
}

bool LinuxHost::FindInstallations(QList<GameInstallation>* found, QString* error)
{
    found->clear();
    QString firstError;
    if (!lookup_.prefix.isEmpty()) {
        GameInstallation installation;
        // An explicitly given prefix is always listed under the front-end name "Wine".
        if (GameDiscovery::CheckPrefix(prefix_, QStringLiteral("Wine"), &installation, &firstError))
            found->append(installation);
    } else {
        *found = GameDiscovery(lookup_.home, lookup_.winePrefix).Find(&firstError);
    }
    // An error is reported only when nothing was found. Installations found alongside an error
    // give true, and the error is dropped.
    if (found->isEmpty() && !firstError.isEmpty()) {
        // error may be null; the failure is still returned.
        if (error)
            *error = firstError;
        return false;
    }
    return true;
}

QStringList LinuxHost::SearchedPlaces()
{
    // Only the given prefix counts as searched, in line with FindInstallations.
    if (!lookup_.prefix.isEmpty())
        return {prefix_};
    return GameDiscovery(lookup_.home, lookup_.winePrefix).SearchedPlaces();
}

bool LinuxHost::HoldsGame(const QString& folder)
{
    return GameDiscovery::HoldsGame(folder);
}

int LinuxHost::ChooseInstallation(const QList<GameInstallation>& installations)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InstallationChoice"));
    dialog.setWindowTitle(Messages::InstallationChoiceTitle);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The layout and every widget have the dialog as parent, so they go with it when the
    // stack-held dialog leaves scope.
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(Messages::InstallationChoice, &dialog);
    // Plain text keeps the angle brackets in the message from being read as markup.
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
    // The first row is preselected, so "Öffnen" without a click picks the first installation. With
    // an empty list, topLevelItem(0) is null and no row is current.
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
    // A double-click accepts with the clicked row, which the press has already made current.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    dialog.resize(760, 300);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    // An accept with no current row makes indexOfTopLevelItem return -1, which reads the same as a
    // cancel.
    const int index = list->indexOfTopLevelItem(list->currentItem());
    return index >= 0 && index < installations.size() ? index : -1;
}

bool LinuxHost::OfferGameFolderChoice(const QString& text)
{
    // The box starts with no standard buttons, so the two custom buttons below are the only ones.
    QMessageBox box(QMessageBox::Critical, Messages::ErrorTitle, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    QPushButton* choose = box.addButton(Messages::ChooseGameFolderButton, QMessageBox::AcceptRole);
    QPushButton* end = box.addButton(Messages::EndButton, QMessageBox::RejectRole);
    // End is both the default and the escape button, so Enter, Escape and closing the box all
    // decline the offer.
    box.setDefaultButton(end);
    box.setEscapeButton(end);
    box.exec();
    // True only when the choose button was clicked.
    return box.clickedButton() == choose;
}

QString LinuxHost::ChooseGameFolder()
{
    const QString driveC = QDir(prefix_).filePath(QStringLiteral("drive_c"));
    // drive_c holds the Wine C: drive. When the prefix has none, the dialog starts in the lookup's
    // home folder.
    const QString start = QFileInfo(driveC).isDir() ? driveC : lookup_.home;
    // A folderDialog_ emptied through setFolderDialog yields empty text, which counts as no
    // choice.
    const QString folder = folderDialog_
                               ? folderDialog_(QApplication::activeWindow(), Messages::GameFolderDialogTitle, start)
                               : QString();
    return withTrailingSlash(folder);
}

QString LinuxHost::GetSpecialFolderPath(int csidl)
{
    // Only the documents folder is served; every other CSIDL value gives empty text.
    if (csidl != DocumentsFolder)
        return {};
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A folder that is unset or does not exist yet gives empty text instead of a path that would
    // first have to be created.
    if (documents.isEmpty() || !QFileInfo(documents).isDir())
        return {};
    // Trailing slashes are stripped, but a bare "/" is kept. For example, "/home/u/Documents/"
    // becomes "/home/u/Documents".
    while (documents.size() > 1 && documents.endsWith(u'/'))
        documents.chop(1);
    return documents;
}

bool LinuxHost::ExtractManual(const QString& path, QString* error)
{
    // The whole host is handed to WriteEmbeddedManual together with the target path.
    return WriteEmbeddedManual(*this, path, error);
}

bool LinuxHost::EmbeddedData(const QString& group, const QString& item, QByteArray* bytes, QString* error)
{
    return ReadEmbeddedItem(group, item, bytes, error);
}

int LinuxHost::AddFontMemResource(const QByteArray& fontBytes)
{
    const int id = QFontDatabase::addApplicationFontFromData(fontBytes);
    // Qt counts ids from 0 and returns -1 on failure. So 0 becomes 1, 3 becomes 4 and -1 becomes
    // 0, which leaves 0 as the only failure value.
    return id >= 0 ? id + 1 : 0;
}

MessageAnswer LinuxHost::ShowMessage(const QString& text, const QString& title, MessageKind kind)
{
    const MessageLayout& layout = layoutOf(kind);
    AnswerBox box(layout.icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Buttons are added in table order, and each gets its German caption in place of Qt's
    // translation.
    for (const QMessageBox::StandardButton button : layout.buttons) {
        if (button == QMessageBox::NoButton)
            continue;
        box.addButton(button)->setText(germanCaption(button));
    }
    box.setDefaultButton(layout.defaultButton);
    box.setEscapeButton(layout.escapeButton);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // A dismissal is checked before clickedButton, which after Escape or a close names the escape
    // button. For example, Escape on a YesNoQuestion yields Cancel, not No.
    if (box.dismissed() || !clicked)
        return layout.dismissed;
    // standardButton takes a non-const pointer, so the const is cast away. The standard button
    // then maps to its MessageAnswer.
    return answerOf(box.standardButton(const_cast<QAbstractButton*>(clicked)));
}

bool LinuxHost::OpenDocument(const QString& path, QString* error)
{
    // A missing path or a directory is reported as a missing document before the desktop is asked.
    if (!QFileInfo(path).isFile()) {
        *error = Messages::DocumentMissing(QDir::toNativeSeparators(path));
        return false;
    }
    // openUrl returns false when no handler takes the file; that case is reported as having no
    // viewer.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        *error = Messages::NoDocumentViewer(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

void LinuxHost::EndProcess()
{
    // Ends at once, without static destructors: the window's constructor may
    // still have its picture and font threads running, and tearing down Qt's
    // globals under them crashed. Every file is already written and synced.
    std::fflush(nullptr);
    // _Exit need not flush C streams, so the fflush(nullptr) above writes out what every open
    // output stream still buffers.
    std::_Exit(0);
}
