/*
 * Declares the factory that gives constrained enumerations their combo boxes; it owns its registry
 * of open boxes and, unlike the other factories, the boxes themselves.
 */
#pragma once

#include "propertyeditor/ConstrainedEnumPropertyManager.h"
#include "propertyeditor/EditorRegistry.h"
#include "propertyeditor/QtAbstractEditorFactory.h"

class EnumComboBox;

// Combo boxes that offer only the names a constrained enumeration allows; each item keeps
// the index of its name.
class ConstrainedEnumEditorFactory : public QtAbstractEditorFactory<ConstrainedEnumPropertyManager>
{
    Q_OBJECT
public:
    explicit ConstrainedEnumEditorFactory(QObject *parent = nullptr);
    ~ConstrainedEnumEditorFactory() override;

protected:
    QWidget *createEditor(ConstrainedEnumPropertyManager *manager, QtProperty *property,
                          QWidget *parent) override;
    void connectPropertyManager(ConstrainedEnumPropertyManager *manager) override;
    void disconnectPropertyManager(ConstrainedEnumPropertyManager *manager) override;

private slots:
    void slotPropertyChanged(QtProperty *property, int value);
    void slotEnumNamesChanged(QtProperty *property, const QStringList &names);
    void slotEnumIconsChanged(QtProperty *property, const QMap<int, QIcon> &icons);
    // Takes the box row the user chose, not the enumeration index, and maps it through the item's
    // data.
    void slotSetValue(int row);
    void slotEditorDestroyed(QObject *object);

private:
    // Static: rebuilds one box from the manager alone, so refill can call it later.
    static void fill(EnumComboBox *editor, ConstrainedEnumPropertyManager *manager,
                     QtProperty *property);

    // Owned; nulled by the destructor before the boxes go.
    EditorRegistry<EnumComboBox> *d_ptr;
};
