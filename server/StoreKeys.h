#pragma once
// The public keys of the stores whose receipts the server trusts, and the check of a receipt's
// signature: RSA PKCS #1 v1.5 over SHA-1 of the purchase data, as the phone store signs.

#include <memory>
#include <string>
#include <vector>

namespace server {

class StoreKeys {
 public:
  StoreKeys();
  ~StoreKeys();
  StoreKeys(StoreKeys&&) noexcept;
  StoreKeys& operator=(StoreKeys&&) noexcept;

  // Adds every public key in a PEM text (a file may hold several); false, with `error` set, when
  // the text holds none or a broken one.
  bool AddPem(const std::string& pem, std::string& error);
  bool AddFile(const std::string& path, std::string& error);
  std::size_t Count() const;

  // True when one of the keys signed `data`; `signature` is the raw signature bytes.
  bool Verify(const std::string& data, const std::string& signature) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

// SHA-256 in lower-case hexadecimal.
std::string Sha256Hex(const std::string& data);

}  // namespace server
