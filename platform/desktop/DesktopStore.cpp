#include "platform/desktop/DesktopStore.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Threading.h"

namespace platform {
namespace {

std::string LastPart(const std::string& id) {
  const auto dot = id.rfind('.');
  return dot == std::string::npos ? id : id.substr(dot + 1);
}

std::string Base64(const unsigned char* data, std::size_t size) {
  std::string out(4 * ((size + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

std::string RandomText(std::size_t length, const char* alphabet) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  const std::size_t n = std::char_traits<char>::length(alphabet);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out.push_back(alphabet[rng() % n]);
  return out;
}

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  engine::Log::Error(std::string("store: ") + (message ? message : "database error"));
  sqlite3_free(message);
  return false;
}

}  // namespace

// The store's key pair: made once, the private half readable by the player only.
struct DesktopStore::Keys {
  EVP_PKEY* key = nullptr;
  ~Keys() { EVP_PKEY_free(key); }

  static std::unique_ptr<Keys> LoadOrMake(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/store-key.pem";
    auto keys = std::make_unique<Keys>();
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      keys->key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
      std::fclose(f);
      if (!keys->key) engine::Log::Error("store: the key file " + path + " cannot be read");
      return keys->key ? std::move(keys) : nullptr;
    }
    keys->key = EVP_RSA_gen(2048);
    if (!keys->key) return nullptr;
    const mode_t old = umask(077);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    umask(old);
    if (!f || PEM_write_PrivateKey(f, keys->key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
      if (f) std::fclose(f);
      engine::Log::Error("store: cannot write the key file " + path);
      return nullptr;
    }
    std::fclose(f);
    engine::Log::Info("store: made a new key pair in " + folder);
    return keys;
  }

  // Base64 of the RSA signature (PKCS #1 v1.5, SHA-1) over data.
  std::string Sign(const std::string& data) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::size_t length = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size()) !=
            1)
      return {};
    std::vector<unsigned char> signature(length);
    if (EVP_DigestSign(ctx.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(data.data()),
                       data.size()) != 1)
      return {};
    return Base64(signature.data(), length);
  }

  std::string PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    std::string out;
    if (PEM_write_bio_PUBKEY(bio, key) == 1) {
      char* data = nullptr;
      const long n = BIO_get_mem_data(bio, &data);
      if (n > 0) out.assign(data, static_cast<std::size_t>(n));
    }
    BIO_free(bio);
    return out;
  }
};

DesktopStore::DesktopStore(DesktopStoreConfig config) : config_(std::move(config)) {}

DesktopStore::~DesktopStore() {
  *alive_ = false;
  if (engine::Purchasing::Service() == this) engine::Purchasing::Install(nullptr);
  if (db_) sqlite3_close(db_);
}

std::string DesktopStore::FolderBeside(const std::string& dataFolder) {
  std::filesystem::path p(dataFolder);
  if (!p.has_filename()) p = p.parent_path();
  return p.string() + "-store";
}

std::string DesktopStore::PublicKeyPem(const std::string& folder) {
  auto keys = Keys::LoadOrMake(folder);
  return keys ? keys->PublicPem() : std::string();
}

std::string DesktopStore::Receipt(const std::string& orderId, const std::string& json, const std::string& signature) {
  const nlohmann::json payload = {{"json", json}, {"signature", signature}};
  return nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", orderId}, {"Payload", payload.dump()}}.dump();
}

bool DesktopStore::Open() {
  if (db_) return true;
  keys_ = Keys::LoadOrMake(config_.folder);
  if (!keys_) return false;
  const std::string path = config_.folder + "/orders.db";
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    engine::Log::Error("store: cannot open " + path);
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Money: every order is on disk before anyone hears of it.
  return Exec(db_,
              "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
              "CREATE TABLE IF NOT EXISTS purchase_order (order_id TEXT PRIMARY KEY, product_id TEXT NOT NULL,"
              " json TEXT NOT NULL, signature TEXT NOT NULL, state TEXT NOT NULL, paid_at INTEGER NOT NULL);");
}

void DesktopStore::Initialize(const std::vector<engine::ProductDefinition>& catalogue,
                              engine::StoreListener* listener) {
  listener_ = listener;
  products_.clear();
  for (const auto& d : catalogue) {
    engine::StoreProduct p;
    p.id = d.id;
    auto store = d.storeIds.find("GooglePlay");
    p.storeSpecificId = store != d.storeIds.end() ? store->second : d.id;
    const std::string part = LastPart(d.id);
    p.availableToPurchase = !config_.unavailable.count(d.id) && !config_.unavailable.count(part);
    if (auto it = config_.prices.find(d.id); it != config_.prices.end()) p.price = it->second;
    if (auto it = config_.prices.find(part); it != config_.prices.end()) p.price = it->second;
    products_.push_back(std::move(p));
  }
  const bool ok = Open();
  std::weak_ptr<bool> alive = alive_;
  // As a phone store does: the answer comes later, then the purchases left unfinished.
  engine::MainThreadQueue::Post([this, alive, ok] {
    if (!alive.lock() || !*alive.lock() || !listener_) return;
    if (!ok) {
      listener_->OnInitializeFailed("PurchasingUnavailable");
      return;
    }
    listener_->OnInitialized(this);
    struct Order {
      std::string id, product, json, signature;
    };
    std::vector<Order> pending;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "SELECT order_id, product_id, json, signature FROM purchase_order WHERE state = 'paid'"
                           " ORDER BY paid_at",
                           -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        pending.push_back({text(0), text(1), text(2), text(3)});
      }
    }
    sqlite3_finalize(st);
    for (const auto& o : pending) {
      if (!listener_) break;
      engine::Log::Info("store: delivering the unfinished order " + o.id);
      Deliver(o.id, o.product, o.json, o.signature);
    }
  });
}

void DesktopStore::Forget(engine::StoreListener* listener) {
  if (listener_ == listener) listener_ = nullptr;
}

const engine::StoreProduct* DesktopStore::WithID(const std::string& id) const {
  for (const auto& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

void DesktopStore::InitiatePurchase(const std::string& id) {
  auto* product = const_cast<engine::StoreProduct*>(WithID(id));
  if (!listener_) return;
  if (!product || !product->availableToPurchase) {
    engine::StoreProduct unknown;
    unknown.id = unknown.storeSpecificId = id;
    listener_->OnPurchaseFailed(product ? *product : unknown, engine::PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (asking_) {
    listener_->OnPurchaseFailed(*product, engine::PurchaseFailureReason::ExistingPurchasePending);
    return;
  }
  const auto& confirm = engine::Purchasing::Confirmation();
  if (!confirm) {
    listener_->OnPurchaseFailed(*product, engine::PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  asking_ = true;
  std::weak_ptr<bool> alive = alive_;
  confirm(*product, [this, alive, id](bool buy) {
    if (!alive.lock() || !*alive.lock()) return;
    asking_ = false;
    const auto* p = WithID(id);
    if (!listener_ || !p) return;
    if (!buy) {
      listener_->OnPurchaseFailed(*p, engine::PurchaseFailureReason::UserCancelled);
      return;
    }
    Buy(id);
  });
}

void DesktopStore::Buy(const std::string& id) {
  const std::string orderId =
      "GPA." + RandomText(4, "0123456789") + "-" + RandomText(4, "0123456789") + "-" + RandomText(4, "0123456789");
  const nlohmann::json purchase = {
      {"orderId", orderId}, {"packageName", config_.packageName},
      {"productId", id},    {"purchaseTime", NowMillis()},
      {"purchaseState", 0}, {"purchaseToken", RandomText(48, "abcdefghijklmnopqrstuvwxyz0123456789")}};
  const std::string json = purchase.dump();
  const std::string signature = keys_ ? keys_->Sign(json) : std::string();
  sqlite3_stmt* st = nullptr;
  bool recorded =
      !signature.empty() &&
      sqlite3_prepare_v2(db_,
                         "INSERT INTO purchase_order (order_id, product_id, json, signature, state, paid_at)"
                         " VALUES (?1, ?2, ?3, ?4, 'paid', ?5)",
                         -1, &st, nullptr) == SQLITE_OK;
  if (recorded) {
    sqlite3_bind_text(st, 1, orderId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, json.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, signature.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 5, NowMillis());
    recorded = sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  if (!recorded) {
    engine::Log::Error("store: the order could not be recorded; nothing was charged");
    if (const auto* p = WithID(id); p && listener_)
      listener_->OnPurchaseFailed(*p, engine::PurchaseFailureReason::Unknown);
    return;
  }
  engine::Log::Info("store: paid order " + orderId + " for " + id);
  Deliver(orderId, id, json, signature);
}

void DesktopStore::Deliver(const std::string& orderId, const std::string& productId, const std::string& json,
                           const std::string& signature) {
  auto* product = const_cast<engine::StoreProduct*>(WithID(productId));
  if (!product || !listener_) return;
  product->receipt = Receipt(orderId, json, signature);
  product->transactionId = orderId;
  const engine::StoreProduct delivered = *product;
  if (listener_->ProcessPurchase(delivered) == engine::PurchaseProcessingResult::Complete) MarkComplete(orderId);
}

void DesktopStore::ConfirmPendingPurchase(const engine::StoreProduct& product) { MarkComplete(product.transactionId); }

void DesktopStore::MarkComplete(const std::string& orderId) {
  if (!db_ || orderId.empty()) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "UPDATE purchase_order SET state = 'complete' WHERE order_id = ?1", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, orderId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
  }
  sqlite3_finalize(st);
}

int DesktopStore::PendingOrders() const {
  if (!db_) return 0;
  sqlite3_stmt* st = nullptr;
  int n = 0;
  if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM purchase_order WHERE state = 'paid'", -1, &st, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  return n;
}

}  // namespace platform
