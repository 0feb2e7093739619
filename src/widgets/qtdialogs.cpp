// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/qtdialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value not listed, gives no icon.
    return QMessageBox::NoIcon;
}

class QtProgressWindow : public ProgressWindow
{
public:
    QtProgressWindow(const QString &title, const QString &label, qint64 maximum, QWidget *parent)
        : m_maximum(maximum), m_dialog(label, QStringLiteral("Annuler"), 0, 1000, parent)
    {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        // The dialog appears only if the work is still running after 500 ms.
        m_dialog.setMinimumDuration(500);
        m_dialog.setValue(0);
    }
    void setLabelText(const QString &text) override { m_dialog.setLabelText(text); }
    void setValue(qint64 value) override
    {
        // Scaled to a fixed range: QProgressDialog counts in int.
        const int scaled =
            m_maximum > 0 ? int(qMin<qint64>(value, m_maximum) * 1000 / m_maximum) : 0;
        m_dialog.setValue(scaled);
    }
    bool wasCanceled() const override { return m_dialog.wasCanceled(); }

private:
    qint64 m_maximum;
    QProgressDialog m_dialog;
};

} // namespace

Answer QtDialogs::message(const QString &text, const QString &title, MessageIcon icon,
                          MessageButtons buttons)
{
    // Yes maps to Ok; No, or closing the box, maps to Cancel.
    if (buttons == MessageButtons::YesNo) {
        QMessageBox box(boxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? Answer::Ok : Answer::Cancel;
    }
    // With OkCancel the box gets a Cancel button. Anything but Ok, including closing the box,
    // answers Cancel.
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    if (buttons == MessageButtons::OkCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QByteArray> QtDialogs::pickFolder(const QString &title, const QByteArray &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(
        m_parent, title, QFile::decodeName(startFolder), QFileDialog::ShowDirsOnly);
    // The picker returns an empty string when it is cancelled, which becomes nullopt.
    if (folder.isEmpty())
        return std::nullopt;
    // Turned back into local 8-bit file name bytes with QFile::encodeName.
    return QFile::encodeName(folder);
}

std::unique_ptr<ProgressWindow> QtDialogs::openProgress(const QString &title, const QString &label,
                                                        qint64 maximum)
{
    // The caller owns the window; it closes when the pointer is destroyed.
    return std::make_unique<QtProgressWindow>(title, label, maximum, m_parent);
}
