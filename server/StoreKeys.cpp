/*
 * Loads RSA public keys from PEM text into one owned list and checks receipt signatures against
 * that list. A file is read whole and handed to the same parser as a text. The parser adds keys
 * only after the entire text has passed, so a failed load leaves the earlier keys as they were.
 * Verification tries the keys in load order and stops at the first match; with no keys loaded it
 * returns false.
 */
#include "server/StoreKeys.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <sstream>

namespace server {

// Owns the OpenSSL keys and frees each once. Keeping it here keeps OpenSSL types out of the
// header.
struct StoreKeys::Keys {
  std::vector<EVP_PKEY*> keys;
  ~Keys() {
    for (auto* k : keys) EVP_PKEY_free(k);
  }
};

StoreKeys::StoreKeys() : keys_(std::make_unique<Keys>()) {}
StoreKeys::~StoreKeys() = default;
// A move leaves the source with a null keys_, so a moved-from object must be assigned again before
// use.
StoreKeys::StoreKeys(StoreKeys&&) noexcept = default;
StoreKeys& StoreKeys::operator=(StoreKeys&&) noexcept = default;

bool StoreKeys::AddPem(const std::string& pem, std::string& error) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  std::vector<EVP_PKEY*> found;
  for (;;) {
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (!key) break;
    // Until the final insert the keys belong to this function, so each early return has to free
    // them.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
      EVP_PKEY_free(key);
      for (auto* k : found) EVP_PKEY_free(k);
      error = "a store key must be an RSA public key";
      return false;
    }
    found.push_back(key);
  }
  // The loop ends on a failed read even for good input, which leaves an entry in OpenSSL's error
  // queue.
  ERR_clear_error();
  // Every key the text announces must have been read; the reader stops at a broken one.
  std::size_t announced = 0;
  for (auto at = pem.find("-----BEGIN PUBLIC KEY-----"); at != std::string::npos;
       at = pem.find("-----BEGIN PUBLIC KEY-----", at + 1))
    ++announced;
  // With three keys announced and the second broken, found holds 1 against 3 and the text is
  // refused. If the first is broken, found is empty and the "no PEM public key" message is used.
  if (found.empty() || found.size() != announced) {
    for (auto* k : found) EVP_PKEY_free(k);
    error = found.empty() ? "no PEM public key found" : "a PEM public key is broken";
    return false;
  }
  keys_->keys.insert(keys_->keys.end(), found.begin(), found.end());
  return true;
}

bool StoreKeys::AddFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!AddPem(text.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::size_t StoreKeys::Count() const { return keys_->keys.size(); }

bool StoreKeys::Verify(const std::string& data, const std::string& signature) const {
  for (auto* key : keys_->keys) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) != 1) continue;
    const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                    signature.size(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    // Only 1 means a match; 0 and negative results both move on to the next key.
    if (ok == 1) {
      ERR_clear_error();
      return true;
    }
  }
  ERR_clear_error();
  return false;
}

std::string Sha256Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xAF becomes "af", so the 32-byte digest gives 64 characters.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

}  // namespace server
