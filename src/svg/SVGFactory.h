#pragma once

#include "svg/SVGElement.h"

#include <QHash>
#include <QString>

#include <memory>

namespace dravlo::svg {

/// The process-wide table from tag to element class. Containers make their children through it while they read, so
/// replacing a tag's class changes every document read from then on.
class SVGFactory {
public:
    using ElementClass = std::shared_ptr<SVGElement> (*)(runtime::DisplayObject* parent);
    using FactoryClass = std::unique_ptr<SVGFactory> (*)();

    /// Throws FACTORYALREADYCREATED if there is a factory.
    SVGFactory();
    virtual ~SVGFactory();
    Q_DISABLE_COPY_MOVE(SVGFactory)

    static SVGFactory& getInstance();
    /// What getInstance() makes at its first call.
    static FactoryClass factoryclass();
    static void setFactoryclass(FactoryClass factoryClass);

    bool hasTag(const QString& tag) const { return m_tags.value(tag) != nullptr; }
    /// An empty element as the last child of `parent`; null for a tag without a class.
    std::shared_ptr<SVGElement> createElement(const QString& tag, runtime::DisplayObject* parent) const;
    /// As above, for a caller that knows the class: `createElement<SVGRectElement>("rect", root)`.
    template <class T>
    std::shared_ptr<T> createElement(const QString& tag, runtime::DisplayObject* parent) const
    {
        return std::dynamic_pointer_cast<T>(createElement(tag, parent));
    }

    void addOrReplaceTag(const QString& tag, ElementClass elementClass) { m_tags.insert(tag, elementClass); }
    template <class T>
    void addOrReplaceTag(const QString& tag)
    {
        addOrReplaceTag(tag, [](runtime::DisplayObject* parent) -> std::shared_ptr<SVGElement> {
            return runtime::make<T>(parent);
        });
    }

private:
    QHash<QString, ElementClass> m_tags;
};

} // namespace dravlo::svg
