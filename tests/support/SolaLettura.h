#pragma once
// Makes a file or folder unwritable for the life of the object: its write
// permissions go and, for a user whom permissions do not stop (root), the
// file is made immutable. ok() is false where neither works.
#include <QString>

class SolaLettura {
 public:
  explicit SolaLettura(const QString& path);
  ~SolaLettura();
  SolaLettura(const SolaLettura&) = delete;
  SolaLettura& operator=(const SolaLettura&) = delete;
  bool ok() const { return ok_; }

 private:
  QString path_;
  bool immutabile_ = false;
  bool ok_ = false;
  unsigned permessi_ = 0;
};
