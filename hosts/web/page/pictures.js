// A picture's file decoded by the browser, off the main thread where it can
// (createImageBitmap), for WebGL to upload: straight colours, as the file has them, since
// the renderer blends unpremultiplied. Where there is no createImageBitmap, or it refuses
// the file, an image element, which WebGL uploads unpremultiplied when asked.
export function decodePicture(view, blob) {
  if (typeof view.createImageBitmap === 'function') {
    return view.createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
      .catch(() => decodeAsImage(view, blob));
  }
  return decodeAsImage(view, blob);
}

function decodeAsImage(view, blob) {
  const image = new view.Image();
  const address = view.URL.createObjectURL(blob);
  image.src = address;
  const letGo = () => view.URL.revokeObjectURL(address);
  return image.decode().then(() => {
    letGo();
    return image;
  }, (e) => {
    letGo();
    throw e;
  });
}
