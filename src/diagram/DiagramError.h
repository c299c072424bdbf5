#pragma once

#include <QString>

#include <stdexcept>

namespace dravlo::diagram {

/// What every class of the diagram throws: a code, and the fixed English message of that code.
class DiagramError : public std::runtime_error {
public:
    enum Code {
        INTERNAL = 0, ///< A precondition of an operation does not hold.
        LIBRARY_ALREADYINSTANCIATED = 1,
        LIBRARY_NOTINSTANCIATED = 2,
        ASSET_CREATIONFAILED = 3, ///< The symbol library has no symbol of that id.
        TOOL_INVALIDCLASS = 4,
        ACTION_NULLID = 5,
        FACTORYALREADYCREATED = 6,
        PARSING = 7,            ///< A reader was handed an element that is not its own.
        INVALID_FILEFORMAT = 8, ///< The diagram document is malformed.
        LINKALREADYINITIALIZED = 9,
        MODEL_ALREADYINSTANCIATED = 10,
        INVALID_MODELFILEFORMAT = 11, ///< The mappings document is malformed.
        /// The diagram document is well formed but holds more than a view can afford to show.
        DOCUMENT_TOOLARGE = 12,
    };

    explicit DiagramError(Code code = INTERNAL);
    /// Follows the code's message with `detail`, which names what was wrong.
    DiagramError(Code code, const QString& detail);

    Code code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Code m_code;
};

/// A document refused for its size rather than for its form.
class DocumentTooLarge final : public DiagramError {
public:
    DocumentTooLarge() : DiagramError(DOCUMENT_TOOLARGE) {}
};

} // namespace dravlo::diagram
