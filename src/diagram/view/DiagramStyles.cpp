/*
 * Supplies the built-in look of lanes, panels and columns, and finds the name under which the
 * diagram's styles are declared. A declaration that StyleManager already holds as a map wins and
 * is used as it stands, with no defaults mixed in. Only when neither name has one are the defaults
 * registered, under both names, so later calls find them by the short name.
 */
#include "diagram/view/DiagramStyles.h"

#include "components/StyleManager.h"
#include "diagram/controls/CaptionPictures.h"

namespace dravlo::diagram {

namespace {

using components::StyleManager;
using data::Value;

Value defaultStyles()
{
    // Holds what differs between the kinds. Each key is the kind followed by the property, the
    // same pattern that the loop below builds.
    Value styles = Value::map({
        {"laneDividerSize", 5},
        {"laneExpandedMargin", 0},
        {"laneDefaultTitle", ""},
        {"laneDefaultHeight", 200},
        {"laneBorderWidth", 0},
        {"laneCaptionCollapsedBackgroundSkin", Value::null()},
        {"laneCaptionExpandedBackgroundSkin", Value::null()},
        {"laneCaptionExpandedSize", 0},
        {"laneCaptionCollapsedSize", 24},
        {"laneCaptionPrintColor", 0xEEEEEE},

        {"panelDividerSize", 5},
        {"panelDefaultTitle", "Panel Default title"},
        {"panelDefaultHeight", 200},
        {"panelBorderWidth", 0},
        {"panelCaptionCollapsedBackgroundSkin", CaptionPictures::collapsedBackground},
        {"panelCaptionExpandedBackgroundSkin", CaptionPictures::expandedBackground},
        {"panelCaptionExpandedSize", 31},
        {"panelCaptionCollapsedSize", 24},
        {"panelCaptionPrintColor", 0xCCCCCC},

        {"columnDividerSize", 2},
        {"columnDefaultTitle", "Default column"},
        {"columnDefaultHeight", 30},
        {"columnDefaultWidth", 450},
        {"columnBorderWidth", 2},
        // A column's caption lies across in both states, as a collapsed panel's does.
        {"columnCaptionCollapsedBackgroundSkin", CaptionPictures::collapsedBackground},
        {"columnCaptionExpandedBackgroundSkin", CaptionPictures::collapsedBackground},
        {"columnCaptionExpandedSize", 200},
        {"columnCaptionCollapsedSize", 80},
        {"columnCaptionPrintColor", 0xCCCCCC},
    });

    const std::pair<const char*, Value> alikeForAll[] = {
        {"BorderColor", 0x838EA8},
        {"BackgroundColor", 0xFFFFFF},
        {"BackgroundAlpha", 1},
        {"CaptionAddSkin", CaptionPictures::add},
        {"CaptionCloseSkin", CaptionPictures::close},
        {"CaptionCollapseSkin", CaptionPictures::collapse},
        {"CaptionExpandSkin", CaptionPictures::expand},
        {"CaptionFontSize", 10},
        {"CaptionFontColor", 0x4F5E66},
        {"CaptionFontName", "arial"},
    };
    // Joins each kind to each shared name, "lane" and "BorderColor" giving "laneBorderColor": 3
    // kinds by 10 names make 30 entries. They are set after the map above, so a name found in both
    // takes the shared value. A further kind needs a place in this list and its own sizes above.
    for (const char* kind : {"lane", "panel", "column"}) {
        for (const auto& [name, value] : alikeForAll)
            styles.set(QString(kind) + name, value);
    }
    return styles;
}

} // namespace

QString diagramStyleType()
{
    static const QString shortName = QStringLiteral("DiagramView");
    static const QString fullName = QStringLiteral("com.dravlo.diagram.view.DiagramView");
    // The short name is tried first and wins when both are declared. The lookup is repeated on
    // every call, so the answer follows declarations made in the meantime.
    for (const QString& name : {shortName, fullName}) {
        if (StyleManager::getStyleDeclaration(name).isMap())
            return name;
    }
    const Value styles = defaultStyles();
    StyleManager::setStyleDeclaration(shortName, styles);
    StyleManager::setStyleDeclaration(fullName, styles);
    return shortName;
}

} // namespace dravlo::diagram
