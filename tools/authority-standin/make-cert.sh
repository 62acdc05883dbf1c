#!/usr/bin/env bash
# Makes a throw-away CA and a server certificate for 127.0.0.1/localhost, signed
# by it, in the given folder: ca.pem (to trust), server.pem and server.key (for
# the stand-in). Existing files are kept while the certificate has a day left.
set -euo pipefail
dir="$1"
mkdir -p "$dir"
cd "$dir"
if [ -f server.pem ] && [ -f server.key ] && [ -f ca.pem ] &&
  openssl x509 -checkend 86400 -noout -in server.pem >/dev/null 2>&1; then
  exit 0
fi
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 365 \
  -subj "/CN=QB63ZAL stand-in CA" -addext "basicConstraints=critical,CA:TRUE" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=127.0.0.1" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' > server.ext
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 365 \
  -extfile server.ext 2>/dev/null
rm -f server.csr server.ext ca.srl
