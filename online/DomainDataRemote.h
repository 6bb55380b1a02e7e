#pragma once
#include <string>
#include <utility>

namespace VexaFramework {

/// One entry of the remote host list "ListDomain": a host name without scheme.
class DomainDataRemote {
public:
    explicit DomainDataRemote(std::string _url) : domain(std::move(_url)) {}
    std::string domain;
};

}  // namespace VexaFramework
