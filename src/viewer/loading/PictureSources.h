#pragma once

#include "data/Value.h"
#include "runtime/net/Picture.h"

/// Where the pictures of a dashboard come from: bytes in its records, the server's resources, the web, or the
/// application's own assets. A record can name no other place.
namespace yorvex {

class DashboardTab;

/// The address of the server's resource with this id.
QString resourceAddress(const DashboardTab& tab, const data::Value& id);

/// Loads the bytes in `content` or, without any, the picture at `address`: an http(s) address, or the path of a bundled
/// picture such as "images/containers/container-host-0.png". `done` is called later, unless the tab is cleared first.
void loadDashboardPicture(DashboardTab& tab, const data::Value& content, const QString& address,
                          runtime::PictureCallback done);

/// The bundled picture of a container, from level 0 to 3; a null picture for an unknown name.
runtime::Picture containerPicture(const QString& name, int level);

/// Tells the user that a picture is missing, and lets them past the loading pop-up.
void reportPictureError(DashboardTab& tab, const runtime::Picture& picture);

} // namespace yorvex
