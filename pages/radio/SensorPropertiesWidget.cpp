#include "pages/radio/SensorPropertiesWidget.h"

#include "app/DeviceTexts.h"
#include "app/IconCache.h"
#include "app/Overmind.h"
#include "app/SessionWatch.h"
#include "app/StepQueue.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/ButtonFactory.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/ConstrainedEnumEditorFactory.h"
#include "propertyeditor/ConstrainedEnumPropertyManager.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtGroupPropertyManager.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantEditorFactory.h"
#include "propertyeditor/QtVariantProperty.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/UnknownCode.h"
#include "radio/params/FileProbe.h"

#include <QPointer>
#include <QRegExp>
#include <QVBoxLayout>

namespace {
using Node = Sensor::SensorProperty;

const QColor InitialColour(210, 210, 210, 255);

QIcon groupIcon()
{
    return IconCache::icon(QStringLiteral(":/images/load_config.png"));
}

QIcon editIcon()
{
    return IconCache::icon(QStringLiteral(":/images/hammer_and_wrench.png"));
}

int variantType(Node::Kind kind)
{
    switch (kind) {
    case Node::String:
        return QVariant::String;
    case Node::Integer:
        return QVariant::Int;
    case Node::Boolean:
        return QVariant::Bool;
    case Node::Double:
        return QVariant::Double;
    default:
        return QVariant::Invalid;
    }
}
} // namespace

// Marks the view busy while it calls into the device: a getter or setter may make the
// page ask for another device, which must not tear down the rows being walked. It also
// keeps the device alive until the pass is over. A setter's question runs its own event
// loop, in which a new login may delete the view itself.
class SensorPropertiesWidget::Pass
{
public:
    explicit Pass(SensorPropertiesWidget *view) : m_view(view), m_hold(view->m_sensor)
    {
        ++m_view->m_passDepth;
    }
    ~Pass()
    {
        if (m_view)
            --m_view->m_passDepth;
    }
    Pass(const Pass &) = delete;
    Pass &operator=(const Pass &) = delete;
    bool viewAlive() const { return !m_view.isNull(); }

private:
    QPointer<SensorPropertiesWidget> m_view;
    Sensor::SPtr m_hold;
};

SensorPropertiesWidget::SensorPropertiesWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SensorPropertiesWidget"));
    resize(200, 400);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    commitTimer.setInterval(200);
    commitTimer.setSingleShot(true);
    connect(&commitTimer, &QTimer::timeout, this, &SensorPropertiesWidget::commitPendingProperty);
    // Every partition page has a view: built all at once they held the window for the
    // whole set, so each is built in a turn of its own, or at once when first needed.
    StepQueue::instance()->post(this, [this] { buildBrowser(); });
}

void SensorPropertiesWidget::buildBrowser()
{
    if (m_browser)
        return;
    m_browser = new QtTreePropertyBrowser(this);
    m_variantManager = new QtVariantPropertyManager;
    m_enumManager = new QtEnumPropertyManager;
    m_constrainedManager = new ConstrainedEnumPropertyManager;
    m_groupManager = new QtGroupPropertyManager;
    m_buttonManager = new ButtonPropertyManager;
    layout()->addWidget(m_browser);
    m_browser->setRootIsDecorated(false);
    m_browser->setHeaderVisible(false);
    m_variantEditors = new QtVariantEditorFactory(this);
    m_browser->setFactoryForManager(m_variantManager, m_variantEditors);
    // A row left with its editor catches up with what the device sent meanwhile.
    connect(m_variantEditors, &QtVariantEditorFactory::editorClosed, this,
            &SensorPropertiesWidget::refreshQuietly, Qt::QueuedConnection);
    connect(m_browser, &QtTreePropertyBrowser::editorClosed, this,
            &SensorPropertiesWidget::reloadAfterEdit, Qt::QueuedConnection);
    m_browser->setFactoryForManager(m_constrainedManager, new ConstrainedEnumEditorFactory(this));
    m_browser->setFactoryForManager(m_buttonManager, new ButtonFactory(this));
    setEditConnections(true);
}

QtTreePropertyBrowser *SensorPropertiesWidget::browser()
{
    buildBrowser();
    return m_browser;
}

SensorPropertiesWidget::~SensorPropertiesWidget()
{
    commitTimer.stop();
    disconnectSensor();
    if (m_browser) {
        setEditConnections(false);
        m_browser->clear();
        delete m_variantManager;
        delete m_enumManager;
        delete m_constrainedManager;
        delete m_groupManager;
        delete m_buttonManager;
    }
    propertiesByTag.clear();
    nodesByProperty.clear();
    m_unknownRows.clear();
    reloadHolder.reset();
    m_sensor.reset();
}

void SensorPropertiesWidget::setEditConnections(bool on)
{
    if (on) {
        connect(m_variantManager, &QtAbstractPropertyManager::propertyChanged, this,
                &SensorPropertiesWidget::onPropertyChanged, Qt::UniqueConnection);
        connect(m_constrainedManager, &QtAbstractPropertyManager::propertyChanged, this,
                &SensorPropertiesWidget::onEnumPropertyChanged, Qt::UniqueConnection);
        connect(m_buttonManager, &ButtonPropertyManager::buttonIsClicked, this,
                &SensorPropertiesWidget::onButtonPropertyChanged, Qt::UniqueConnection);
        return;
    }
    disconnect(m_variantManager, &QtAbstractPropertyManager::propertyChanged, this,
               &SensorPropertiesWidget::onPropertyChanged);
    disconnect(m_constrainedManager, &QtAbstractPropertyManager::propertyChanged, this,
               &SensorPropertiesWidget::onEnumPropertyChanged);
    disconnect(m_buttonManager, &ButtonPropertyManager::buttonIsClicked, this,
               &SensorPropertiesWidget::onButtonPropertyChanged);
}

void SensorPropertiesWidget::setSensor(const Sensor::SPtr &sensor)
{
    // The reference may be reloadHolder itself, which showing releases.
    const Sensor::SPtr wanted = sensor;
    if (m_passDepth > 0) {
        deferRequest(wanted);
        return;
    }
    m_requestDeferred = false;
    showNow(wanted);
}

void SensorPropertiesWidget::clear()
{
    if (m_passDepth > 0) {
        deferRequest(nullptr);
        return;
    }
    m_requestDeferred = false;
    clearNow();
}

void SensorPropertiesWidget::deferRequest(const Sensor::SPtr &sensor)
{
    m_deferredSensor = sensor;
    m_requestDeferred = true;
    if (m_requestPosted)
        return;
    m_requestPosted = true;
    QMetaObject::invokeMethod(
        this, [this] { runDeferredRequest(); }, Qt::QueuedConnection);
}

void SensorPropertiesWidget::runDeferredRequest()
{
    m_requestPosted = false;
    if (!m_requestDeferred)
        return;
    m_requestDeferred = false;
    const Sensor::SPtr wanted = std::move(m_deferredSensor);
    m_deferredSensor.reset();
    if (wanted)
        showNow(wanted);
    else
        clearNow();
}

void SensorPropertiesWidget::showNow(const Sensor::SPtr &sensor)
{
    // Clearing commits an edit still waiting, whose question may outlast this view or the
    // session the device belongs to.
    const SessionWatch watch(this);
    clearNow();
    if (!watch.holds() || !sensor)
        return;
    buildBrowser();
    reloading = false;
    m_sensor = sensor;
    reloadHolder.reset();

    setEditConnections(false);
    {
        Pass pass(this);
        Node &root = m_sensor->propertyTree();
        QtProperty *rootProperty = buildProperty(root);
        nodesByProperty.remove(rootProperty);
        if (rootProperty) {
            for (QtProperty *top : rootProperty->subProperties()) {
                QtBrowserItem *item = m_browser->addProperty(top);
                Node *node = nodesByProperty.value(top);
                if (item && node && node->kind == Node::Group)
                    m_browser->setExpanded(item, node->expanded == 1);
            }
        }
        connectSensor();
        restoreItemColours();
    }
    setEditConnections(true);
}

// The editor the user left is gone: one the next row opened at once holds nothing yet.
void SensorPropertiesWidget::reloadAfterEdit()
{
    if (m_reloadAfterEdit)
        reloadNow();
}

void SensorPropertiesWidget::clearNow()
{
    // A device that is gone takes no more edits.
    if (m_sensor && m_sensor->isDeleted())
        m_pendingProperties.clear();
    // An edit's question may end with this view deleted.
    const QPointer<SensorPropertiesWidget> alive(this);
    commitPendingProperty();
    if (!alive)
        return;
    m_reloadAfterEdit = false;
    saveItemState();
    disconnectSensor();
    m_sensor.reset();
    if (m_browser) {
        setEditConnections(false);
        m_browser->clear();
        m_variantManager->clear();
        m_enumManager->clear();
        m_constrainedManager->clear();
        m_groupManager->clear();
        m_buttonManager->clear();
        setEditConnections(true);
    }
    propertiesByTag.clear();
    nodesByProperty.clear();
    m_unknownRows.clear();
    m_pendingProperties.clear();
}

void SensorPropertiesWidget::connectSensor()
{
    // Rows wait for the settings to be read before they take edits.
    m_overmind = Overmind::instance();
    if (m_overmind)
        connect(m_overmind, &Overmind::ready, this, &SensorPropertiesWidget::refreshQuietly,
                Qt::UniqueConnection);
    Sensor *device = m_sensor.get();
    connect(device, &Sensor::statusUpdated, this, &SensorPropertiesWidget::onSensorStatusUpdated);
    connect(device, &Sensor::dataUpdated, this, &SensorPropertiesWidget::updateProperties);
    connect(device, &Sensor::reloadProperties, this, &SensorPropertiesWidget::onReloadProperties);
    connect(device, &Sensor::rangesUpdated, this, &SensorPropertiesWidget::onRangesUpdated);
    connect(device, &Sensor::buttonTextUpdate, this, &SensorPropertiesWidget::buttonTextUpdate);
}

void SensorPropertiesWidget::disconnectSensor()
{
    if (m_overmind)
        disconnect(m_overmind, &Overmind::ready, this, &SensorPropertiesWidget::refreshQuietly);
    Sensor *device = m_sensor.get();
    if (!device)
        return;
    disconnect(device, &Sensor::statusUpdated, this,
               &SensorPropertiesWidget::onSensorStatusUpdated);
    disconnect(device, &Sensor::dataUpdated, this, &SensorPropertiesWidget::updateProperties);
    disconnect(device, &Sensor::reloadProperties, this,
               &SensorPropertiesWidget::onReloadProperties);
    disconnect(device, &Sensor::rangesUpdated, this, &SensorPropertiesWidget::onRangesUpdated);
    disconnect(device, &Sensor::buttonTextUpdate, this, &SensorPropertiesWidget::buttonTextUpdate);
}

bool SensorPropertiesWidget::isRowEnabled(const Node &node) const
{
    if (!m_sensor || m_sensor->isReadOnly() || node.enabled == 0)
        return false;
    if (node.kind == Node::ActionButton) {
        // A viewed file has no device to act on.
        Overmind *overmind = Overmind::instance();
        return node.worksOnFile || !overmind || !overmind->isViewingMode();
    }
    if (node.editable == 0)
        return true;
    // A row offers an edit only when the edit can be kept: a viewed file keeps only some values.
    if (!node.setter || !takesEdits())
        return false;
    Overmind *overmind = Overmind::instance();
    return !overmind || !overmind->isViewingMode() || !FileProbe::dropsValue(*m_sensor, node);
}

// Edits reach the viewed file, or the device once its settings are read; never for a user
// who may not edit.
bool SensorPropertiesWidget::takesEdits() const
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || isUserBarred())
        return false;
    return overmind->isViewingMode() || overmind->isSettingsLoaded();
}

QtProperty *SensorPropertiesWidget::buildProperty(Node &node)
{
    QtProperty *property = nullptr;
    switch (node.kind) {
    case Node::Group:
        property = m_groupManager->addProperty(node.caption);
        property->setPropertyIcon(groupIcon());
        for (Node &child : node.children) {
            if (QtProperty *sub = buildProperty(child))
                property->addSubProperty(sub);
        }
        nodesByProperty.insert(property, &node);
        return property;
    case Node::Enumeration:
        property = readsMissingStatus(node) ? buildUnknown(node) : buildEnumeration(node);
        break;
    case Node::ActionButton:
        property = buildButton(node);
        break;
    case Node::String:
    case Node::Integer:
    case Node::Boolean:
    case Node::Double:
        property = readsMissingStatus(node) ? buildUnknown(node) : buildValue(node);
        break;
    }

    if (!property)
        return nullptr;
    nodesByProperty.insert(property, &node);
    property->setEnabled(isRowEnabled(node));
    return property;
}

QtProperty *SensorPropertiesWidget::buildEnumeration(Node &node)
{
    QtEnumPropertyManager *manager = m_enumManager;
    QtProperty *property = nullptr;
    if (node.editable != 0) {
        manager = m_constrainedManager;
        property = manager->addProperty(node.caption);
        property->setPropertyIcon(editIcon());
    } else {
        property = manager->addProperty(node.caption);
    }
    property->setHelpText(node.caption);
    showEnumeration(property, node);
    return property;
}

// A stored code the list lacks gets a name of its own after the list's names; it has no
// device value, so leaving it chosen commits nothing.
void SensorPropertiesWidget::showEnumeration(QtProperty *property, Node &node)
{
    QtEnumPropertyManager *manager = node.editable != 0 ? m_constrainedManager : m_enumManager;
    QStringList names = node.captionsGetter ? node.captionsGetter() : node.captions;
    // Only the listed names are offered, whatever the values list holds beyond them.
    if (manager == m_constrainedManager)
        m_constrainedManager->setEnumValues(property, node.valuesGetter
                                                          ? node.valuesGetter().mid(0, names.size())
                                                          : QVector<int>());
    const QVariant value = node.getter();
    int index = value.toInt();
    if (!value.isValid()) {
        index = -1; // no value to show
    } else if (Node::isUnlisted(index) || index >= names.size()) {
        const int code = Node::isUnlisted(index) ? Node::unlistedCode(index) : index;
        names << UnknownCode::caption(code);
        index = names.size() - 1;
    }
    manager->setEnumNames(property, names);
    if (manager->value(property) != index)
        manager->setValue(property, index);
}

QtProperty *SensorPropertiesWidget::buildButton(Node &node)
{
    QtProperty *property = m_buttonManager->addProperty(node.caption);
    property->setHelpText(node.caption);
    property->setPropertyIcon(editIcon());
    property->setButtonText(buttonCaption(node, node.buttonTextGetter ? node.buttonTextGetter()
                                                                      : node.captions.value(0)));
    return property;
}

// An action's caption built on a reading (a valve's "Enable" by its state) says nothing of a
// viewed file: it shows no reading, as a value row does. Otherwise `offered` shows.
QString SensorPropertiesWidget::buttonCaption(const Node &node, const QString &offered) const
{
    const bool reads =
        node.buttonTextGetter && readsMissingStatus([&node] { node.buttonTextGetter(); });
    return reads ? noReadingText() : offered;
}

QtProperty *SensorPropertiesWidget::buildValue(Node &node)
{
    QtVariantProperty *property =
        m_variantManager->addProperty(variantType(node.kind), node.caption);
    if (!property)
        return nullptr;
    propertiesByTag.insert(node.tag, property);
    property->setHelpText(node.caption);
    if (node.editable == 0)
        property->setAttribute(QStringLiteral("readOnly"), true);
    else
        property->setPropertyIcon(editIcon());
    property->setAttribute(QStringLiteral("suffix"), node.suffix);
    property->setAttribute(QStringLiteral("captions"), node.captions);
    if (node.kind == Node::String && !node.regExp.isEmpty())
        property->setAttribute(QStringLiteral("regExp"),
                               QRegExp(node.regExp, Qt::CaseSensitive, QRegExp::RegExp));
    if (node.kind == Node::Double) {
        property->setAttribute(QStringLiteral("decimals"), node.decimals);
        property->setAttribute(QStringLiteral("singleStep"), node.singleStep);
    }
    showValue(property, node, node.getter());
    return property;
}

// A file holds a device's settings, never what it reported: a row whose value is built on a
// reading shows none in viewing mode, whatever its status record holds. What the row reads
// decides, each time it is shown: a row may read the status in one mode and not in another.
bool SensorPropertiesWidget::readsMissingStatus(const Node &node) const
{
    return node.getter && readsMissingStatus([&node] { node.getter(); });
}

bool SensorPropertiesWidget::readsMissingStatus(const std::function<void()> &read) const
{
    Overmind *overmind = Overmind::instance();
    if (!m_sensor || !overmind || !overmind->isViewingMode())
        return false;
    const quint64 before = m_sensor->readingsTaken();
    read();
    return m_sensor->readingsTaken() != before;
}

QtProperty *SensorPropertiesWidget::buildUnknown(Node &node)
{
    QtVariantProperty *property = m_variantManager->addProperty(QVariant::String, node.caption);
    property->setValue(unknownText());
    property->setHelpText(node.caption);
    property->setAttribute(QStringLiteral("readOnly"), true);
    m_unknownRows.insert(property);
    return property;
}

QString SensorPropertiesWidget::unknownText()
{
    return noReadingText();
}

QtProperty *SensorPropertiesWidget::propertyForTag(const QString &tag) const
{
    for (auto it = nodesByProperty.cbegin(); it != nodesByProperty.cend(); ++it) {
        if (it.value()->tag == tag)
            return it.key();
    }
    return nullptr;
}

void SensorPropertiesWidget::saveItemState()
{
    if (!m_sensor)
        return;
    Pass pass(this);
    for (auto it = nodesByProperty.cbegin(); it != nodesByProperty.cend(); ++it) {
        const QList<QtBrowserItem *> items = m_browser->items(it.key());
        if (items.isEmpty())
            continue;
        Node *node = it.value();
        if (node->kind == Node::Group)
            node->expanded = m_browser->isExpanded(items.first()) ? 1 : 0;
        if (node->colourGetter)
            node->colour = node->colourGetter();
    }
}

void SensorPropertiesWidget::restoreItemColours()
{
    if (!m_sensor || !m_sensor->isInTouch())
        return;
    for (auto it = nodesByProperty.cbegin(); it != nodesByProperty.cend(); ++it) {
        const Node *node = it.value();
        if (!node->colourGetter || node->colour == InitialColour ||
            m_unknownRows.contains(it.key()))
            continue;
        const QList<QtBrowserItem *> items = m_browser->items(it.key());
        if (!items.isEmpty())
            m_browser->setBackgroundColor(items.first(), node->colour);
    }
}

void SensorPropertiesWidget::updateProperties()
{
    refreshQuietly();
}

void SensorPropertiesWidget::onSensorStatusUpdated()
{
    refreshQuietly();
}

void SensorPropertiesWidget::refreshQuietly()
{
    if (refreshRows())
        onReloadProperties();
}

// Values that come from the device are never taken for the user's edits.
bool SensorPropertiesWidget::refreshRows()
{
    if (!m_sensor)
        return false;
    bool rebuild = false;
    setEditConnections(false);
    {
        Pass pass(this);
        const QList<QtProperty *> properties = nodesByProperty.keys();
        for (QtProperty *property : properties) {
            // A page request cannot run inside the pass, so every mapped row stays alive.
            Node *node = nodesByProperty.value(property);
            if (!node)
                continue;
            // A row that now reads what it did not, or no longer does, is built anew.
            if (node->kind != Node::Group && node->kind != Node::ActionButton &&
                readsMissingStatus(*node) != m_unknownRows.contains(property))
                rebuild = true;
            refreshProperty(property, *node);
        }
    }
    setEditConnections(true);
    return rebuild;
}

void SensorPropertiesWidget::refreshProperty(QtProperty *property, Node &node)
{
    const QList<QtBrowserItem *> items = m_browser->items(property);
    if (items.isEmpty())
        return;
    QtBrowserItem *item = items.first();
    // A reading not there has no colour to say anything with.
    if (m_unknownRows.contains(property)) {
        property->setPropertyName(node.caption);
        return;
    }
    if (node.colourGetter) {
        const QColor colour = node.colourGetter();
        if (node.enabled == 0)
            m_browser->setBackgroundColor(item, Qt::transparent);
        else if (colour != m_browser->backgroundColor(item) && m_sensor->isInTouch())
            m_browser->setBackgroundColor(item, colour);
    }
    property->setPropertyName(node.caption);
    if (node.kind == Node::Group)
        return;
    property->setEnabled(isRowEnabled(node));
    // An edit waiting for its commit keeps what the user chose.
    if (m_pendingProperties.contains(property))
        return;
    if (node.kind == Node::Enumeration) {
        showEnumeration(property, node);
        return;
    }
    // Only a row whose open editor holds an edit under way (typed, not yet confirmed) keeps
    // what it shows; every other row follows the device.
    if (node.kind == Node::ActionButton || m_variantEditors->holdsEdit(property))
        return;
    QtVariantProperty *value = m_variantManager->variantProperty(property);
    const QVariant current = node.getter();
    if (value && value->value() != current)
        showValue(value, node, current);
}

bool SensorPropertiesWidget::isRanged(const Node &node)
{
    return node.editable == 1 && (node.kind == Node::Integer || node.kind == Node::Double);
}

// A stored value outside the row's limits shows as it is: the limits widen to take it, so
// an editor left as it was gives the same value back, and narrow again once it is inside.
void SensorPropertiesWidget::showValue(QtVariantProperty *property, const Node &node,
                                       const QVariant &value)
{
    if (node.kind == Node::String && !node.regExp.isEmpty()) {
        // So does a stored text the row's pattern would not let one type: the pattern judges
        // only what is typed.
        property->setAttribute(QStringLiteral("regExp"),
                               QRegExp(QStringLiteral("*"), Qt::CaseSensitive, QRegExp::Wildcard));
        property->setValue(value);
        property->setAttribute(QStringLiteral("regExp"),
                               QRegExp(node.regExp, Qt::CaseSensitive, QRegExp::RegExp));
        return;
    }
    if (!isRanged(node)) {
        property->setValue(value);
        return;
    }
    const double shown = property->value().toDouble();
    const double wanted = value.toDouble();
    // Widened to both values first, so no step clamps either on its way.
    property->setAttribute(QStringLiteral("minimum"), qMin(qMin(node.minimum, wanted), shown));
    property->setAttribute(QStringLiteral("maximum"), qMax(qMax(node.maximum, wanted), shown));
    property->setValue(value);
    property->setAttribute(QStringLiteral("minimum"), qMin(node.minimum, wanted));
    property->setAttribute(QStringLiteral("maximum"), qMax(node.maximum, wanted));
}

bool SensorPropertiesWidget::isUserBarred() const
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    if (!users)
        return false;
    const int id = overmind->currentUserId();
    if (id < 0 || id > 0xFF)
        return false;
    const UserSettings *user = users->userById(quint8(id));
    return user && !user->isAdmin();
}

void SensorPropertiesWidget::acceptEdit(QtProperty *property)
{
    if (!nodesByProperty.contains(property) || !takesEdits())
        return;
    if (!m_pendingProperties.contains(property))
        m_pendingProperties.append(property);
    commitTimer.start();
}

void SensorPropertiesWidget::onPropertyChanged(QtProperty *property)
{
    acceptEdit(property);
}

void SensorPropertiesWidget::onEnumPropertyChanged(QtProperty *property)
{
    acceptEdit(property);
}

void SensorPropertiesWidget::commitPendingProperty()
{
    commitTimer.stop();
    if (m_pendingProperties.isEmpty())
        return;
    const QList<QtProperty *> pending = m_pendingProperties;
    m_pendingProperties.clear();
    Pass pass(this);
    for (QtProperty *property : pending) {
        commitProperty(property);
        if (!pass.viewAlive())
            return;
    }
    // A setter may refuse or adjust a value, and one choice may change other rows (a mode that
    // sets a zone type, makes rows editable): every row shows what the device now holds.
    refreshQuietly();
}

void SensorPropertiesWidget::commitProperty(QtProperty *property)
{
    Node *node = nodesByProperty.value(property);
    if (!node || node->editable != 1 || !property->isEnabled() || !node->setter)
        return;
    if (node->kind == Node::Enumeration) {
        const QVector<int> &values = m_constrainedManager->enumValues(property);
        const int index = m_constrainedManager->value(property);
        // Without a chosen row there is no device value to send.
        if (index < 0 || index >= values.size())
            return;
        applySetter(node->setter, QVariant(int(values.at(index))));
        return;
    }
    if (QtVariantProperty *value = m_variantManager->variantProperty(property))
        applySetter(node->setter, value->value());
}

// An edit not saved (a viewed file did not take it, the device is being deleted) is put back in
// the device: the rows show what it holds.
void SensorPropertiesWidget::applySetter(Sensor::SensorProperty::Setter setter,
                                         const QVariant &value)
{
    const Sensor::SPtr device = m_sensor;
    if (!device) {
        setter(value);
        return;
    }
    device->keepIfStored([&setter, &value] { setter(value); });
}

void SensorPropertiesWidget::onButtonPropertyChanged(QtProperty *property)
{
    Node *node = nodesByProperty.value(property);
    if (!node || !node->setter)
        return;
    Pass pass(this);
    applySetter(node->setter, QVariant(true));
}

void SensorPropertiesWidget::buttonTextUpdate(QString tag, QString text)
{
    for (auto it = nodesByProperty.cbegin(); it != nodesByProperty.cend(); ++it) {
        QtProperty *property = it.key();
        if (property->propertyManager() == m_buttonManager && property->propertyName() == tag) {
            property->setButtonText(it.value() ? buttonCaption(*it.value(), text) : text);
            return;
        }
    }
}

// The device narrowed or widened the limits of a pair of rows: the lower row's maximum and
// the upper row's minimum. The rows show them; nothing here is an edit.
void SensorPropertiesWidget::onRangesUpdated(double minThreshold, double maxThreshold, QString tag)
{
    QString lower;
    QString upper;
    if (tag == QLatin1String("vti_temperature_group") || tag == QLatin1String("ip_group")) {
        lower = QStringLiteral("min_temperature_threshold");
        upper = QStringLiteral("max_temperature_threshold");
    } else if (tag == QLatin1String("vti_humidity_group")) {
        lower = QStringLiteral("min_humidity_threshold");
        upper = QStringLiteral("max_humidity_threshold");
    } else {
        return;
    }
    if (!m_sensor)
        return;
    setEditConnections(false);
    {
        Pass pass(this);
        const auto limit = [this](const QString &tag, double Node::*bound, double value) {
            QtVariantProperty *property = propertiesByTag.value(tag);
            Node *node = property ? nodesByProperty.value(property) : nullptr;
            if (!node)
                return;
            node->*bound = value;
            // A row waiting for its commit keeps what the user typed.
            if (!m_pendingProperties.contains(property))
                showValue(property, *node, property->value());
        };
        limit(lower, &Node::maximum, maxThreshold);
        limit(upper, &Node::minimum, minThreshold);
    }
    setEditConnections(true);
}

void SensorPropertiesWidget::onReloadProperties()
{
    // Building the rows anew would drop an open editor with what the user types or chooses:
    // the rows follow the device now and are built anew once the editor is gone.
    if (m_sensor && m_browser && m_browser->hasOpenEditor()) {
        m_reloadAfterEdit = true;
        refreshRows();
        return;
    }
    reloadNow();
}

void SensorPropertiesWidget::reloadNow()
{
    m_reloadAfterEdit = false;
    reloadHolder = m_sensor;
    reloading = true;
    setSensor(reloadHolder);
}
