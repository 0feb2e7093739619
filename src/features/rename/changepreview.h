// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Pré-Visualisation": a file's current name beside the name the combined change would give
// it. Not modal; "Ok" or the close box unloads it.
class ChangePreview : public QDialog
{
    Q_OBJECT
public:
    explicit ChangePreview(QWidget *parent = nullptr);

    void setNames(const QString &listedName, const QString &result);

    QLabel *listedCaption = nullptr;   // "Fichier d'origine :"
    QLabel *listedNameLabel = nullptr; // the listed name
    QLabel *resultCaption = nullptr;   // "Résultat :"
    QLabel *resultNameLabel = nullptr; // the previewed name
    QPushButton *okButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();
    bool m_placed = false;
};
