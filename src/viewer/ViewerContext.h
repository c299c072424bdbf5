#pragma once

#include "data/Xml.h"

#include <QString>

namespace yorvex {

class DashboardTab;

/// What the parts of the viewer need of the whole. The class `viewer` provides it and outlives them.
class ViewerContext {
public:
    /// Chooses the form of the web service's paths.
    virtual const QString& connector() const = 0;

    /// Names the proxies of symbols and links, for the model of each view.
    virtual const data::XmlElement& diagramMappings() const = 0;

    /// Sends an event to the host, with the server's own words on a failure where it gave some.
    virtual void dispatch(const QString& type, const QString& detail = {}) = 0;

    /// Opens the modal loading pop-up; there is never more than one.
    virtual void loadLoadingPopUp() = 0;
    virtual void removeLoadingPopUp() = 0;

    /// Refreshes the statuses of all open dashboards, under the loading pop-up.
    virtual void forceUpdateElementStatus() = 0;
    /// Refreshes the statuses of one dashboard's elements, without the pop-up.
    virtual void updateElementStatus(DashboardTab& tab) = 0;

    /// Makes the elements of a tab that has just been filled ready for the user.
    virtual void createAllNodeEvents(DashboardTab& tab) = 0;

protected:
    ~ViewerContext() = default;
};

} // namespace yorvex
