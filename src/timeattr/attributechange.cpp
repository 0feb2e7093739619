#include "timeattr/attributechange.h"

#include "app/browsing.h"
#include "app/dialogs.h"
#include "app/filelist.h"
#include "app/form1ui.h"
#include "app/waitcursor.h"
#include "platform/filesystem.h"
#include "timeattr/attributerules.h"

#include <QCheckBox>
#include <QGroupBox>

AttributeChange::AttributeChange(Form1Ui &ui, const FileSystem &fileSystem, Dialogs &dialogs,
                                 Browsing &browsing)
    : m_ui(ui), m_fileSystem(fileSystem), m_dialogs(dialogs), m_browsing(browsing)
{
    connectBoxRule();
}

// The boxes outlive this object while the window is taken down.
AttributeChange::~AttributeChange()
{
    for (const QMetaObject::Connection &connection : m_boxRule)
        QObject::disconnect(connection);
}

AttributeBoxes AttributeChange::boxes() const
{
    AttributeBoxes boxes;
    boxes.hidden = m_ui.Check1->isChecked();
    boxes.archive = m_ui.Check2->isChecked();
    boxes.readOnly = m_ui.Check3->isChecked();
    boxes.normal = m_ui.Check4->isChecked();
    boxes.system = m_ui.Check5->isChecked();
    return boxes;
}

void AttributeChange::showBoxes(const AttributeBoxes &boxes)
{
    m_ui.Check1->setChecked(boxes.hidden);
    m_ui.Check2->setChecked(boxes.archive);
    m_ui.Check3->setChecked(boxes.readOnly);
    m_ui.Check4->setChecked(boxes.normal);
    m_ui.Check5->setChecked(boxes.system);
}

void AttributeChange::connectBoxRule()
{
    using AttributeRules::Box;
    const std::pair<QCheckBox *, Box> rules[] = {{m_ui.Check1, Box::Hidden},
                                                 {m_ui.Check2, Box::Archive},
                                                 {m_ui.Check3, Box::ReadOnly},
                                                 {m_ui.Check4, Box::Normal},
                                                 {m_ui.Check5, Box::System}};
    // Ticked by the user or by a procedure alike, as the selection details rely on.
    for (const auto &[check, box] : rules)
        m_boxRule << QObject::connect(check, &QCheckBox::toggled, m_ui.Frame3,
                                      [this, box = box](bool on) {
                                          if (on)
                                              showBoxes(AttributeRules::afterTick(boxes(), box));
                                      });
}

void AttributeChange::attribut()
{
    if (!m_ui.Check6->isChecked()) {
        m_dialogs.refuse(QStringLiteral("Selectionner un fichier !"));
        return;
    }
    const AttributeBoxes shown = boxes();
    if (!AttributeRules::anyTicked(shown)) {
        m_dialogs.refuse(QStringLiteral("Entrer les attributs !"));
        return;
    }
    const Answer answer = m_dialogs.message(QStringLiteral("Voulez-vous changer d'attribut ?"),
                                            QStringLiteral("Confirmation "), MessageIcon::None,
                                            MessageButtons::OkCancel);
    WaitCursor wait;
    AppError error;
    if (answer == Answer::Ok)
        error = writeSelected(AttributeRules::wordForBoxes(shown));
    // After an error the selection and its details stay as they were.
    if (!error) {
        error = m_browsing.relist();
        m_browsing.razdetails();
    }
    wait.restore();
    if (error)
        m_dialogs.reportError(error);
}

AppError AttributeChange::writeSelected(quint32 word)
{
    FileList *list = m_ui.File1;
    const QList<QByteArray> names = list->selectedNamesInOrder();
    qsizetype written = 0;
    // One folder opened for the whole selection spares a walk of its path per file.
    // The walk keeps its own index: the count select all relies on stays as the selection left it.
    return m_fileSystem.setAttributesInFolder(m_ui.shownFolder(), names, word, &written);
}
