// Dialogs for tests: records every box a window opens and answers input
// boxes from a script, without ever showing a window.
#pragma once

#include "common/ui/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct ShownBox {
    QString text;
    QString title;
    BoxIcon icon = BoxIcon::None;
    bool input = false;
    QString defaultText;  // an input box's default text; a file dialog's folder
    QString filters;      // a file dialog's name filters, empty for the other boxes
};

class ScriptedDialogs final : public Dialogs {
public:
    void message(QWidget*, const QString& text, const QString& title, BoxIcon icon) override
    {
        shown.append({text, title, icon, false, {}, {}});
        if (onMessage)
            onMessage(shown.last());
    }
    std::optional<QString> input(QWidget*, const QString& prompt, const QString& title,
                                 const QString& defaultText) override
    {
        shown.append({prompt, title, BoxIcon::None, true, defaultText, {}});
        if (answers.isEmpty())
            return defaultText;
        return answers.takeFirst();
    }
    std::optional<QString> openFile(QWidget*, const QString& title, const QString& folder,
                                    const QString& filters) override
    {
        shown.append({title, title, BoxIcon::None, false, folder, filters});
        if (files.isEmpty())
            return std::nullopt;
        return files.takeFirst();
    }
    SaveAnswer askToSave(QWidget*, const QString& text, const QString& title) override
    {
        shown.append({text, title, BoxIcon::Exclamation, false, {}, {}});
        return saveAnswers.isEmpty() ? SaveAnswer::Cancel : saveAnswers.takeFirst();
    }
    std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& suggested,
                                        const QString&) override
    {
        shown.append({title, title, BoxIcon::None, true, suggested, {}});
        return files.isEmpty() ? std::nullopt : files.takeFirst();
    }
    QStringList texts() const
    {
        QStringList list;
        for (const ShownBox& box : shown)
            list << box.text;
        return list;
    }

    QList<ShownBox> shown;
    QList<std::optional<QString>> answers;   // nullopt answers Cancel
    QList<std::optional<QString>> files;     // files chosen in file dialogs; none left: Cancel
    QList<SaveAnswer> saveAnswers;           // none left: Cancel
    std::function<void(const ShownBox&)> onMessage;  // runs while the box is "open"
};
