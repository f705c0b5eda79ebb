#pragma once

namespace wsp {

// The names of what the dialog window's display tells its controller: a replica set up or left
// (data {"replicaIdent": the dialog's ident, "_" and the replica's ident}), and a replica that
// opens a letter (data: the replica record as a plain object).
struct DialogComponentViewerEvent {
    static constexpr const char* REPLICA_SHOW = "replicaShow";
    static constexpr const char* REPLICA_HIDE = "replicaHide";
    static constexpr const char* LETTER = "letterShow";
};

} // namespace wsp
