#pragma once

#include <QString>

#include <optional>

namespace yorvex {

/// A server as the user typed it: a host, with ":" and a port if it needs one, and perhaps a scheme in front.
struct ServerEntry {
    /// The host and port alone; empty when nothing usable was typed.
    QString host;
    /// Set when the text began with "https://" (true) or "http://" (false).
    std::optional<bool> useHttps;
    /// Why the text is no server's address; empty when it is one, or when it is empty.
    QString error;

    /// Reads what was typed. Space around it, and a path, query or slash after the host, are left out.
    static ServerEntry read(const QString& typed);
};

} // namespace yorvex
