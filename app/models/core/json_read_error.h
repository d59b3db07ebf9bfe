#pragma once

#include <stdexcept>
#include <string>

// A record could not be read from JSON. `path` names the field ("lines[2].price"),
// `problem` what was wrong with it. Never shown to users as it stands.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(std::string path, std::string problem)
        : std::runtime_error(path.empty() ? problem : path + ": " + problem), m_path(std::move(path)),
          m_problem(std::move(problem)) {}

    const std::string& path() const { return m_path; }
    const std::string& problem() const { return m_problem; }

    // The same error one level further out: "price" becomes "lines[2].price".
    JsonReadError within(const std::string& outer) const {
        if (m_path.empty())
            return JsonReadError(outer, m_problem);
        return JsonReadError(outer + (m_path.front() == '[' ? "" : ".") + m_path, m_problem);
    }

private:
    std::string m_path;
    std::string m_problem;
};
