#pragma once
// A fresh self-signed certificate for 127.0.0.1 and localhost (P-256), for tests and local runs.

#include <string>

namespace server {

// Writes the certificate and its private key as PEM files; false when OpenSSL fails.
bool WriteSelfSignedCertificate(const std::string& certFile, const std::string& keyFile, int validDays = 1);

}  // namespace server
