// Started by bench_startup: either the editor's own start-up (the same window
// and host as mav-edit) or a minimal window of the same size. Prints
// "painted" when the window's first paint has been done, then quits. An
// editor that started without its model file, or may store nothing, ends
// with status 1 and the reason on stderr: its start did less than the work.
#include "editorstate.h"
#include "mainwindow.h"
#include "programhost.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QMetaObject::invokeMethod(qApp, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool minimal = argc > 1 && qstrcmp(argv[1], "minimal") == 0;
    FirstPaint probe;
    ProgramHost host;
    std::unique_ptr<QWidget> window;
    if (minimal) {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("MAV Edit"));
        window->setFixedSize(949, 579);
    } else if (qstrcmp(argv[1], "button") == 0) {
        // The same minimal window with one captioned button, so that it too
        // loads the font database, as every window with text must.
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("MAV Edit"));
        window->setFixedSize(949, 579);
        auto* button = new QPushButton(QStringLiteral("Beenden"), window.get());
        button->setGeometry(617, 538, 327, 33);
    } else {
        auto editor = std::make_unique<TMain>(host);
        if (editor->endRequested())
            return 1;
        const EditorState& state = editor->state();
        if (!state.TreeBuilt || !state.ModelLoaded || !state.TreeStatusLoaded || !state.StartupProblem.isEmpty()
            || !state.WriteBlocked.isEmpty()) {
            std::fprintf(stderr, "startup_probe: the editor started without its model file: %s\n",
                         qPrintable(state.StartupProblem + state.WriteBlocked));
            return 1;
        }
        window = std::move(editor);
    }
    window->installEventFilter(&probe);
    window->show();
    return app.exec();
}
