#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace wsp {

class SqlConnection;

// One SQL statement of a connection. Values only ever reach SQLite as bound parameters, named in
// the text as ":name", "@name" or "?1" and set under the same name; nothing is spliced into the
// text. A statement can run again once its result is in (executing() is false).
// Events: "result" {data: array of row objects by column name, rowsAffected, lastInsertRowID};
// "error" {errorID, message, details}: errorID is SQLite's extended result code.
class SqlStatement : public EventDispatcher {
public:
    static constexpr const char* RESULT = "result";
    static constexpr const char* ERROR = "error";

    explicit SqlStatement(SqlConnection& connection);
    ~SqlStatement() override;

    std::string text;
    std::map<std::string, Value> parameters;

    void execute();
    void clearParameters() { parameters.clear(); }
    bool executing() const { return _executing; }
    // The data of the last "result" event.
    const Value& getResult() const { return _result; }

private:
    SqlConnection& _connection;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    bool _executing = false;
    Value _result;
};

} // namespace wsp
