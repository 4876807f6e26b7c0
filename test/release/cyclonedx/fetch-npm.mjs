// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// Fetches the npm that package.json's packageManager field names ("npm@VERSION+sha512.HEX", as
// corepack reads it) from the npm registry, checks the tarball's SHA-512 against that field, and
// unpacks it into npm-VERSION/ beside this file. Prints that folder; npm runs as
// `node FOLDER/bin/npm-cli.js`.
//
//   node fetch-npm.mjs
//
// npm's own tarball bundles everything that it needs: one download, where Debian's npm package is
// 335 packages to install. A folder that an earlier run unpacked and checked serves again. A
// tarball whose hash differs is never unpacked, let alone run. Exits 1 when the registry can't be
// reached (saying "request to URL failed, reason: ..."), 2 when the hash differs or the field is
// malformed.
import { createHash } from 'node:crypto'
import { execFileSync } from 'node:child_process'
import {
  existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync,
} from 'node:fs'
import { get } from 'node:https'
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { gunzipSync } from 'node:zlib'

const here = dirname(fileURLToPath(import.meta.url))
const field = JSON.parse(readFileSync(join(here, 'package.json'), 'utf8')).packageManager ?? ''
const pinned = /^npm@(\d+\.\d+\.\d+)\+sha512\.([0-9a-f]{128})$/.exec(field)
if (!pinned) {
  console.error(`package.json's packageManager is not npm@VERSION+sha512.HEX: '${field}'`)
  process.exit(2)
}
const [, version, sha512] = pinned
const folder = join(here, `npm-${version}`)
// Written last, so that an unpacking cut short is done again.
const stamp = join(folder, '.checked-sha512')
if (existsSync(stamp) && readFileSync(stamp, 'utf8') === sha512) {
  console.log(folder)
  process.exit(0)
}

const url = `https://registry.npmjs.org/npm/-/npm-${version}.tgz`
// A registry that stops answering counts as one that can't be reached.
const timeoutMs = 60000
function download(address) {
  return new Promise((resolve, reject) => {
    const request = get(address, (response) => {
      if (response.statusCode !== 200) {
        response.resume()
        reject(new Error(`HTTP ${response.statusCode}`))
        return
      }
      const chunks = []
      response.on('data', (chunk) => chunks.push(chunk))
      response.on('end', () => resolve(Buffer.concat(chunks)))
      response.on('error', reject)
    })
    request.on('error', reject)
    request.setTimeout(timeoutMs, () => {
      request.destroy(Object.assign(new Error(`no answer in ${timeoutMs / 1000} s`),
                                    { code: 'ETIMEDOUT' }))
    })
  })
}

let tarball
try {
  tarball = await download(url)
} catch (error) {
  const code = error.code ? ` (${error.code})` : ''
  console.error(`request to ${url} failed, reason: ${error.message}${code}`)
  process.exit(1)
}
const actual = createHash('sha512').update(tarball).digest('hex')
if (actual !== sha512) {
  console.error(`${url}: its SHA-512 is ${actual}, not the ${sha512} that package.json pins`)
  process.exit(2)
}

rmSync(folder, { recursive: true, force: true })
const work = mkdtempSync(join(here, '.npm-'))
try {
  const unpacked = join(work, 'npm')
  mkdirSync(unpacked)
  execFileSync('tar', ['-x', '-C', unpacked, '--strip-components=1', '--no-same-owner'],
               { input: gunzipSync(tarball), stdio: ['pipe', 'inherit', 'inherit'] })
  writeFileSync(join(unpacked, '.checked-sha512'), sha512)
  renameSync(unpacked, folder)
} catch (error) {
  console.error(`could not unpack ${url}: ${error.message}`)
  process.exitCode = 2
} finally {
  rmSync(work, { recursive: true, force: true })
}
if (!process.exitCode) console.log(folder)
