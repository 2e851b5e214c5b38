/*
 * Declares the enumeration editor factory, whose editors are tracked per property in a registry
 * that the factory owns and deletes.
 */
#pragma once

#include "propertyeditor/EditorRegistry.h"
#include "propertyeditor/QtAbstractEditorFactory.h"
#include "propertyeditor/QtEnumPropertyManager.h"

class EnumComboBox;

// Combo boxes for enumeration properties; every change of the chosen item is written.
class QtEnumEditorFactory : public QtAbstractEditorFactory<QtEnumPropertyManager>
{
    Q_OBJECT
public:
    explicit QtEnumEditorFactory(QObject *parent = nullptr);
    ~QtEnumEditorFactory() override;

protected:
    void connectPropertyManager(QtEnumPropertyManager *manager) override;
    QWidget *createEditor(QtEnumPropertyManager *manager, QtProperty *property,
                          QWidget *parent) override;
    void disconnectPropertyManager(QtEnumPropertyManager *manager) override;

private slots:
    void slotPropertyChanged(QtProperty *property, int value);
    void slotEnumNamesChanged(QtProperty *property, const QStringList &names);
    void slotSetValue(int value);
    void slotEditorDestroyed(QObject *object);

private:
    // Static, so the refill callback needs only the editor, manager and property it captures.
    static void fill(EnumComboBox *editor, QtEnumPropertyManager *manager, QtProperty *property);

    // Owned: created in the constructor and deleted in the destructor.
    EditorRegistry<EnumComboBox> *d_ptr;
};
