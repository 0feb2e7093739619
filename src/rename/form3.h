#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Pré-Visualisation": a file's current name beside the name the combined change would give
// it. Not modal; "Ok" or the close box unloads it.
class Form3 : public QDialog
{
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    void setNames(const QString &listedName, const QString &result);

    QLabel *Label3 = nullptr; // "Fichier d'origine :"
    QLabel *Label4 = nullptr; // the listed name
    QLabel *Label1 = nullptr; // "Résultat :"
    QLabel *Label2 = nullptr; // the previewed name
    QPushButton *Command1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void centreOnScreen();
    bool m_placed = false;
};
