#include "rename/form3.h"

#include "app/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

qreal screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

template <typename Widget> Widget *place(Widget *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A tooltip that shows a name as it is, never read as markup.
QString plainToolTip(const QString &text)
{
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

Form3::Form3(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Pré-Visualisation"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    if (parent)
        setFont(parent->font());
    const qreal dpi = screenDpi();
    const auto at = [dpi](int left, int top, int width, int height) {
        return Twips::toPixels(left, top, width, height, dpi);
    };
    setFixedSize(Twips::toPixels(4680, 1890, dpi));
    Label3 = place(new QLabel(QStringLiteral("Fichier d'origine :"), this), "Label3",
                   at(240, 480, 1215, 255));
    Label4 = place(new QLabel(this), "Label4", at(1560, 480, 2895, 255));
    Label1 =
        place(new QLabel(QStringLiteral("Résultat :"), this), "Label1", at(240, 720, 855, 255));
    Label2 = place(new QLabel(this), "Label2", at(1560, 720, 2775, 255));
    Command1 =
        place(new QPushButton(QStringLiteral("Ok"), this), "Command1", at(1560, 1320, 1575, 495));
    Command1->setDefault(true);
    // The captions were measured for a narrower face: they may take the room up to the names.
    for (QLabel *caption : {Label3, Label1})
        caption->resize(
            qBound(caption->width(), caption->sizeHint().width(), Label4->x() - caption->x()),
            caption->height());
    // Names are shown as they are, never read as markup.
    for (QLabel *label : {Label4, Label2})
        label->setTextFormat(Qt::PlainText);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
}

void Form3::setNames(const QString &listedName, const QString &result)
{
    Label4->setText(listedName);
    Label2->setText(result);
    // A long name is cut at the label's edge; its tooltip shows it whole.
    Label4->setToolTip(plainToolTip(listedName));
    Label2->setToolTip(plainToolTip(result));
}

void Form3::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        centreOnScreen();
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void Form3::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
