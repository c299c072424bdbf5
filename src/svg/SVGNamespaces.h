#pragma once

#include "data/Xml.h"

namespace dravlo::svg {

inline const data::XmlNamespace SVGNS{{}, QStringLiteral("http://www.w3.org/2000/svg")};
inline const data::XmlNamespace XLINK{QStringLiteral("xlink"), QStringLiteral("http://www.w3.org/1999/xlink")};
/// Our extension of SVG: symbol and group ids, resize locks, actions and HTML text.
inline const data::XmlNamespace KNS{QStringLiteral("k"), QStringLiteral("urn:yorvex:svg-extension")};

} // namespace dravlo::svg
